#include "ui/close_only_window.h"

#include <QGuiApplication>
#include <QWidget>

#if defined(DEZUZO_HAVE_XCB) && QT_CONFIG(xcb)
#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#define DEZUZO_MOTIF_HINTS 1
#endif

namespace dezuzo {

#ifdef DEZUZO_MOTIF_HINTS
namespace {

// The layout of the _MOTIF_WM_HINTS property, as window managers read it.
constexpr std::uint32_t kHintFunctions = 1u << 0;
constexpr std::uint32_t kHintDecorations = 1u << 1;
constexpr std::uint32_t kFunctionClose = 1u << 5;
constexpr std::uint32_t kDecorationBorder = 1u << 1;
constexpr std::uint32_t kDecorationTitle = 1u << 3;
constexpr std::uint32_t kDecorationMenu = 1u << 4;

struct FreeReply {
  void operator()(void* reply) const { std::free(reply); }
};

}  // namespace
#endif

void AllowOnlyClosing(QWidget* window) {
#ifdef DEZUZO_MOTIF_HINTS
  if (QGuiApplication::platformName() != QLatin1String("xcb")) return;
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  xcb_connection_t* connection = x11 != nullptr ? x11->connection() : nullptr;
  if (connection == nullptr) return;

  static constexpr char kAtomName[] = "_MOTIF_WM_HINTS";
  const xcb_intern_atom_cookie_t cookie =
      xcb_intern_atom(connection, 0, sizeof kAtomName - 1, kAtomName);
  const std::unique_ptr<xcb_intern_atom_reply_t, FreeReply> reply(
      xcb_intern_atom_reply(connection, cookie, nullptr));
  if (!reply) return;

  // flags, functions, decorations, input mode, status
  const std::uint32_t hints[5] = {kHintFunctions | kHintDecorations, kFunctionClose,
                                  kDecorationBorder | kDecorationTitle | kDecorationMenu, 0, 0};
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(window->winId()),
                      reply->atom, reply->atom, 32, 5, hints);
  xcb_flush(connection);
#else
  (void)window;
#endif
}

}  // namespace dezuzo
