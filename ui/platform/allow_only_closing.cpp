/*
 * Replaces a window's Motif hints property over the X connection that Qt itself uses. The
 * connection is looked up first, then the property's atom, and if either is missing the call ends
 * with the window unchanged. Built without XCB support, the function does nothing.
 */
#include "ui/platform/allow_only_closing.h"

#include <QGuiApplication>
#include <QWidget>

#if defined(DEZUZO_HAVE_XCB) && QT_CONFIG(xcb)
#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>
#define DEZUZO_MOTIF_HINTS 1
#endif

namespace dezuzo {

#ifdef DEZUZO_MOTIF_HINTS
namespace {

// The layout of the _MOTIF_WM_HINTS property, as window managers read it.
constexpr std::uint32_t kHintFunctions = 1u << 0;
constexpr std::uint32_t kHintDecorations = 1u << 1;
// Allowed functions are listed one by one, so move, resize, minimise and maximise are refused by
// their bits being absent.
constexpr std::uint32_t kFunctionClose = 1u << 5;
constexpr std::uint32_t kDecorationBorder = 1u << 1;
constexpr std::uint32_t kDecorationTitle = 1u << 3;
constexpr std::uint32_t kDecorationMenu = 1u << 4;

// XCB allocates replies with malloc, so they need free, not the delete that unique_ptr would use.
struct FreeReply {
  void operator()(void* reply) const { std::free(reply); }
};

xcb_connection_t* X11Connection() {
  if (QGuiApplication::platformName() != QLatin1String("xcb")) return nullptr;
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  return x11 != nullptr ? x11->connection() : nullptr;
}

// Expects a string literal: the span counts its closing null, so "_MOTIF_WM_HINTS" arrives as 16
// chars and is sent as 15.
xcb_atom_t Atom(xcb_connection_t* connection, std::span<const char> name) {
  // The 0 lets the server create a missing atom, so XCB_ATOM_NONE comes back only when the request
  // fails.
  const xcb_intern_atom_cookie_t cookie =
      xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(name.size() - 1), name.data());
  const std::unique_ptr<xcb_intern_atom_reply_t, FreeReply> reply(
      xcb_intern_atom_reply(connection, cookie, nullptr));
  return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

}  // namespace
#endif

void AllowOnlyClosing(QWidget* window) {
#ifdef DEZUZO_MOTIF_HINTS
  xcb_connection_t* connection = X11Connection();
  if (connection == nullptr) return;
  const xcb_atom_t hintsAtom = Atom(connection, "_MOTIF_WM_HINTS");
  if (hintsAtom == XCB_ATOM_NONE) return;

  // flags, functions, decorations, input mode, status
  const std::uint32_t hints[5] = {kHintFunctions | kHintDecorations, kFunctionClose,
                                  kDecorationBorder | kDecorationTitle | kDecorationMenu, 0, 0};
  // winId() creates the native window if there is none yet. Replacing the whole property makes
  // repeated calls harmless.
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(window->winId()),
                      hintsAtom, hintsAtom, 32, 5, hints);
  // XCB buffers requests; unflushed, the hints could reach the server late.
  xcb_flush(connection);
#else
  (void)window;
#endif
}

}  // namespace dezuzo
