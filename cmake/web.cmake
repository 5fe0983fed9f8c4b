# The browser build's settings (included from the top level under Emscripten).
#
# Debian's emscripten has no ports, so nothing here reaches past its own sysroot and the
# header-only libraries of the host. The engine's modules pick their browser backends
# themselves (if(EMSCRIPTEN) in their own CMakeLists).

set(MAASTO_BENCH OFF CACHE BOOL "Build the benchmarks" FORCE)

# Tasks rely on exceptions ending only the task that threw; emscripten ignores them by default.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

# The standard library lacks floating-point from_chars/to_chars: every file sees them from here.
add_compile_options("$<$<COMPILE_LANGUAGE:CXX>:-include${PROJECT_SOURCE_DIR}/engine/core/charconv_compat.hpp>")

# Header-only host libraries, seen through a folder of their own: putting /usr/include on the
# include path would let glibc's headers shadow the wasm sysroot's.
set(MAASTO_HOST_HEADERS "${CMAKE_BINARY_DIR}/host-headers")
file(MAKE_DIRECTORY "${MAASTO_HOST_HEADERS}")
foreach(dir nlohmann stb)
  if(NOT EXISTS "/usr/include/${dir}")
    message(FATAL_ERROR "/usr/include/${dir} is missing: run scripts/setup")
  endif()
  file(CREATE_LINK "/usr/include/${dir}" "${MAASTO_HOST_HEADERS}/${dir}" SYMBOLIC)
endforeach()
include_directories(SYSTEM "${MAASTO_HOST_HEADERS}")
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)

