#pragma once

// The windows a modal dialog blocks take no press while it is up. Qt keeps
// the mouse and keys from them, but an assistive tool presses a button or
// triggers a menu item directly, and those do whatever they do behind the
// dialog (a restore under an open line editor). So, from the moment a window
// is blocked until it is free again:
// - its actions (menu items, toolbar actions, its menus' items) are disabled
//   as a whole, the way a disabled action group disables them: each keeps its
//   own enabled state, and what the program sets meanwhile (a permission
//   taken away at a new login) is what it has afterwards;
// - its buttons are disabled as a disabled parent disables them: a button the
//   program disabled meanwhile stays disabled.
// Child windows (dialogs) of a blocked window are left alone: each is
// blocked, or not, in its own right, and the modal dialog itself lies among
// them.
namespace BlockedWindows {

// Watches every window of the application; once is enough, more is harmless.
void watch();

} // namespace BlockedWindows
