/*
 * Limits what a window manager can do to a window in two stages. AllowOnlyClosing states the
 * limits beforehand in an X11 property, while KeepShown attaches a ShownKeeper that reverses what
 * happens all the same. The keeper listens twice: to Qt's events for the states Qt reports, which
 * lead to BringBack, and to raw xcb events for the roll-up, which it answers with a message to the
 * window manager. The X11 half works on Qt's own connection; where it is compiled out or the
 * platform is not xcb, just the Qt half acts.
 */
#include "ui/close_only_window.h"

#include <QAbstractNativeEventFilter>
#include <QEvent>
#include <QGuiApplication>
#include <QObject>
#include <QWidget>

#if defined(DEZUZO_HAVE_XCB) && QT_CONFIG(xcb)
#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>
// Set only when the build has xcb and Qt itself was built with it, since the code below needs both
// the library and Qt's native X11 interface.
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

// xcb allocates its replies with malloc and leaves them to the caller, so unique_ptr needs free()
// in place of delete.
struct FreeReply {
  void operator()(void* reply) const { std::free(reply); }
};

// Null on every platform but xcb, which callers take as the sign to do nothing. Qt owns the
// connection, so it must not be closed here.
xcb_connection_t* X11Connection() {
  if (QGuiApplication::platformName() != QLatin1String("xcb")) return nullptr;
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  return x11 != nullptr ? x11->connection() : nullptr;
}

// Takes a string literal, whose array includes the closing zero: "_NET_WM_STATE" arrives as 14
// chars and 13 are sent. Waits for the server's answer, and gives XCB_ATOM_NONE if the request
// fails.
xcb_atom_t Atom(xcb_connection_t* connection, std::span<const char> name) {
  const xcb_intern_atom_cookie_t cookie =
      xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(name.size() - 1), name.data());
  const std::unique_ptr<xcb_intern_atom_reply_t, FreeReply> reply(
      xcb_intern_atom_reply(connection, cookie, nullptr));
  return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// Whether the window's _NET_WM_STATE lists the state.
bool HasState(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t states,
              xcb_atom_t state) {
  const xcb_get_property_cookie_t cookie =
      xcb_get_property(connection, 0, window, states, XCB_ATOM_ATOM, 0, 32);
  const std::unique_ptr<xcb_get_property_reply_t, FreeReply> reply(
      xcb_get_property_reply(connection, cookie, nullptr));
  // A property that is not set comes back with format 0, which counts as the state being absent.
  if (!reply || reply->format != 32) return false;
  const auto* listed = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
  // The length is in bytes, so 12 bytes make 3 atoms.
  const std::span<const xcb_atom_t> all(
      listed, static_cast<std::size_t>(xcb_get_property_value_length(reply.get()) /
                                       static_cast<int>(sizeof(xcb_atom_t))));
  for (const xcb_atom_t atom : all) {
    if (atom == state) return true;
  }
  return false;
}

// Asks the window manager to take a state off the window, as a pager would.
void RemoveState(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t states,
                 xcb_atom_t state) {
  constexpr std::uint32_t kRemove = 0;
  constexpr std::uint32_t kFromApplication = 1;
  xcb_client_message_event_t message{};
  message.response_type = XCB_CLIENT_MESSAGE;
  message.format = 32;
  message.window = window;
  message.type = states;
  message.data.data32[0] = kRemove;
  message.data.data32[1] = state;
  message.data.data32[3] = kFromApplication;
  // The message goes to the root window under the substructure masks, because that is where a
  // window manager listens for such requests. Writing the property directly would not make it act.
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
  xcb_send_event(connection, 0, root,
                 XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                 reinterpret_cast<const char*>(&message));
  // xcb buffers requests; without the flush this one could wait until something else is sent.
  xcb_flush(connection);
}

}  // namespace
#endif

namespace {

constexpr Qt::WindowStates kForbiddenStates =
    Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen;

// Undoes what the window manager does to the window it watches. Qt reports minimise,
// maximise and full screen as window states; a roll-up it ignores, so on X11 the keeper also
// reads the window's _NET_WM_STATE whenever the window manager changes it.
class ShownKeeper : public QObject, public QAbstractNativeEventFilter {
 public:
  // The watched window is the keeper's QObject parent and deletes it, so the keeper needs no other
  // owner.
  explicit ShownKeeper(QWidget& window) : QObject(&window), window_(window) {
    window.installEventFilter(this);
#ifdef DEZUZO_MOTIF_HINTS
    connection_ = X11Connection();
    if (connection_ != nullptr) {
      states_ = Atom(connection_, "_NET_WM_STATE");
      shaded_ = Atom(connection_, "_NET_WM_STATE_SHADED");
      qGuiApp->installNativeEventFilter(this);
    }
#endif
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    // After Qt has finished taking the new state in.
    if (watched == &window_ && event->type() == QEvent::WindowStateChange &&
        (window_.windowState() & kForbiddenStates)) {
      // Queued, so it runs after the present event is done; with the window as context the call is
      // dropped if the window dies first. The state change that BringBack causes carries none of
      // the forbidden states, so it does not start another round.
      QMetaObject::invokeMethod(
          &window_, [window = &window_] { BringBack(*window); }, Qt::QueuedConnection);
    }
    return false;
  }

  bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
#ifdef DEZUZO_MOTIF_HINTS
    if (type != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The top bit only marks an event sent by another client, so it is masked off: 0x9c and 0x1c
    // both count as type 28, a property change.
    if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY) return false;
    const auto* change = static_cast<const xcb_property_notify_event_t*>(message);
    // The created flag must be tested before winId(), which would otherwise create the native
    // window from inside the event filter.
    if (change->atom != states_ || !window_.testAttribute(Qt::WA_WState_Created) ||
        change->window != static_cast<xcb_window_t>(window_.winId())) {
      return false;
    }
    // Taking the state off changes the property again; that notification finds no shaded state and
    // the exchange ends.
    if (HasState(connection_, change->window, states_, shaded_)) {
      RemoveState(connection_, change->window, states_, shaded_);
    }
#else
    (void)type;
    (void)message;
#endif
    return false;
  }

 private:
  QWidget& window_;
#ifdef DEZUZO_MOTIF_HINTS
  xcb_connection_t* connection_ = nullptr;
  xcb_atom_t states_ = XCB_ATOM_NONE;
  xcb_atom_t shaded_ = XCB_ATOM_NONE;
#endif
};

}  // namespace

void AllowOnlyClosing(QWidget* window) {
#ifdef DEZUZO_MOTIF_HINTS
  xcb_connection_t* connection = X11Connection();
  if (connection == nullptr) return;
  const xcb_atom_t hintsAtom = Atom(connection, "_MOTIF_WM_HINTS");
  if (hintsAtom == XCB_ATOM_NONE) return;

  // flags, functions, decorations, input mode, status
  const std::uint32_t hints[5] = {kHintFunctions | kHintDecorations, kFunctionClose,
                                  kDecorationBorder | kDecorationTitle | kDecorationMenu, 0, 0};
  // Replaces the whole property, including what Qt wrote. The five values are 3 (both fields
  // count), 32 (close alone), 26 (border 2, title 8, menu 16), 0 and 0.
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(window->winId()),
                      hintsAtom, hintsAtom, 32, 5, hints);
  xcb_flush(connection);
#else
  (void)window;
#endif
}

void KeepShown(QWidget& window) { new ShownKeeper(window); }

void BringBack(QWidget& window) {
  // Only the forbidden bits are cleared, and before show(), so that a hidden window does not
  // reappear minimised.
  window.setWindowState(window.windowState() & ~kForbiddenStates);
  window.show();
  window.raise();
  window.activateWindow();
}

}  // namespace dezuzo
