# Each module folder owns its CMakeLists.txt; a parent only adds the folders that have one,
# so a new module needs no edit elsewhere.
function(maasto_add_subdirs dir)
  file(GLOB children RELATIVE ${CMAKE_CURRENT_SOURCE_DIR}/${dir} ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*)
  list(SORT children)
  foreach(child ${children})
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/${child}/CMakeLists.txt)
      add_subdirectory(${dir}/${child})
    endif()
  endforeach()
endfunction()

# A module's platform backends sit in folders of their own: desktop/ for Linux, browser/ for
# the WebAssembly build; each build takes only its own.
function(maasto_module_sources out)
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(EMSCRIPTEN)
    list(FILTER srcs EXCLUDE REGEX "/desktop/[^/]*$")
  else()
    list(FILTER srcs EXCLUDE REGEX "/browser/[^/]*$")
  endif()
  set(${out} ${srcs} PARENT_SCOPE)
endfunction()

# maasto_library(NAME DEPS...): a static library from the .cpp files of the current folder
# (recursively, with this build's backend folder), linked to DEPS.
function(maasto_library name)
  maasto_module_sources(srcs)
  add_library(${name} STATIC ${srcs})
  target_link_libraries(${name} PUBLIC ${ARGN})
endfunction()

# maasto_test(NAME DEPS...): one GoogleTest program from the .cpp files of the current folder.
function(maasto_test name)
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(${name} ${srcs})
  target_link_libraries(${name} PRIVATE ${ARGN} GTest::gtest GTest::gtest_main GTest::gmock)
  gtest_discover_tests(${name} WORKING_DIRECTORY ${PROJECT_SOURCE_DIR} DISCOVERY_TIMEOUT 60)
endfunction()
