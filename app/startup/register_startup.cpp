/*
 * Connects scene data and the inspector to the startup behaviours. registerTypes gives each type
 * name a factory that adds the component to an object and copies its scene properties, if it has
 * some; registerFields then names the members the inspector can show. The two sets of names are
 * separate, so a new behaviour or field has to be added to each one that needs it.
 */
#include "app/startup/register_startup.hpp"

#include "app/startup/download_obb.hpp"
#include "app/startup/minor.hpp"
#include "app/startup/movefromempty.hpp"
#include "app/startup/panel_clicks.hpp"
#include "engine/content/registry.hpp"
#include "engine/inspect/inspector.hpp"

namespace {

namespace ins = engine::inspect;
namespace content = engine::content;
using engine::LoadContext;
using engine::Object;
using nlohmann::json;

// For behaviours without scene properties: the JSON is ignored, so values written there for these
// types have no effect.
template <class T>
void plain(const char* type) {
  engine::registerComponentType(type, [](Object& o, const json&, LoadContext&) { o.add<T>(); });
}

void registerTypes() {
  engine::registerComponentType("DownloadObbExample", [](Object& o, const json& s, LoadContext&) {
    o.add<DownloadObbExample>().background = content::getString(s, "background", "");
  });
  engine::registerComponentType("testclick", [](Object& o, const json& s, LoadContext&) {
    o.add<testclick>().apulaskuri = content::getInt(s, "apulaskuri", 0);
  });
  engine::registerComponentType("testclick1", [](Object& o, const json& s, LoadContext&) {
    // The scene's "tekstit" is a name and goes into tekstitNimi; testclick1::awake turns it into
    // the tekstit pointer. The inspector field "tekstit" below is that pointer, not this string.
    o.add<testclick1>().tekstitNimi = content::getString(s, "tekstit", "");
  });
  plain<Movefromempty>("Movefromempty");
  plain<hiiripainallus>("hiiripainallus");
  plain<testaamassa>("testaamassa");
  plain<polygonOsuma>("polygonOsuma");
  engine::registerComponentType("katsokohti", [](Object& o, const json& s, LoadContext&) {
    // Likewise the scene's "target" is only a name, which katsokohti::awake looks up.
    o.add<katsokohti>().targetNimi = content::getString(s, "target", "");
  });
  plain<meshScript>("meshScript");
}

void registerFields() {
// #f makes the inspector name from the member's own name and decltype takes its type, so renaming
// a member also renames its inspector field.
#define OBB(f) ins::exposeMember<DownloadObbExample, decltype(DownloadObbExample::f)>("DownloadObbExample", #f, &DownloadObbExample::f)
  OBB(mainPath); OBB(virheilmoitus); OBB(virhelaskuri); OBB(virhelaskuri1); OBB(uudelleenyritys); OBB(background);
#undef OBB
  ins::Registry::instance().addMember("DownloadObbExample", "www", {[](const engine::Component& c) -> ins::Json {
    const auto& d = static_cast<const DownloadObbExample&>(c).www;
    if (!d) return nullptr;
    return {{"url", d->url}, {"done", d->done}, {"error", d->error}, {"bytes", d->bytes}};
  }, {}});
  ins::exposeMember<Movefromempty, int>("Movefromempty", "apuscene", &Movefromempty::apuscene);
  ins::exposeMember<testclick, int>("testclick", "apulaskuri", &testclick::apulaskuri);
  // Object pointers are exposed read-only, since the behaviours find them by name themselves.
  ins::exposeMemberReadOnly<testclick1, Object*>("testclick1", "tekstit", &testclick1::tekstit);
  ins::exposeMember<testaamassa, int>("testaamassa", "kokeilumuuttuja", &testaamassa::kokeilumuuttuja);
  ins::exposeMemberReadOnly<polygonOsuma, Object*>("polygonOsuma", "teksties", &polygonOsuma::teksties);
  ins::exposeMemberReadOnly<katsokohti, Object*>("katsokohti", "target", &katsokohti::target);
}

}  // namespace

void registerStartupComponents() {
  registerTypes();
  registerFields();
}
