// view/register_view: installs the view's frame step and GUI pass into the main controller,
// makes the view's fields inspectable by name and resets its class-level fields per scene.
#pragma once

namespace view {
void registerView();
}
