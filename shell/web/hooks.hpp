// web/hooks: what the page's scripts (and the browser tests) read of the running program,
// exported to JavaScript (see web/README.md):
//   maasto_frames()          frames run so far
//   maasto_frames_drawn()    frames drawn so far (the first one also sets Module.maastoFirstFrame)
//   maasto_dump(NAMES)       a JSON array of inspector names -> a JSON object of their values,
//                            or {"error": "..."} naming the first that failed
//   maasto_set(NAME, VALUE)  sets an inspector name to a JSON value, as the scenarios' set;
//                            {} or {"error": "..."}
//   maasto_dump_gui()        the last repaint's draw list as JSON, as the scenario runner's dump-gui
// The texts returned stay valid until the next call.
#pragma once

namespace engine {
class Engine;
}

namespace web {

// The running program's engine (null before the start and after a failed one), and how many
// frames it drew; the shell provides them.
engine::Engine* hookEngine();
int hookFramesDrawn();

}  // namespace web
