#include "screen_watch.h"

#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <ctime>
#include <stdexcept>

namespace dezuzo::bench {

namespace {

constexpr int kWindowsGoneTimeoutMs = 5000;

void SleepMs(int milliseconds) {
  const timespec pause{0, milliseconds * 1000000L};
  nanosleep(&pause, nullptr);
}

}  // namespace

ScreenWatch::ScreenWatch(const std::string& display) {
  connection_ = xcb_connect(display.c_str(), nullptr);
  if (xcb_connection_has_error(connection_) != 0) {
    xcb_disconnect(connection_);
    throw std::runtime_error("cannot open the X display " + display);
  }
  root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
  const xcb_query_extension_reply_t* extension =
      xcb_get_extension_data(connection_, &xcb_damage_id);
  xcb_damage_query_version_reply_t* version = nullptr;
  if (extension != nullptr && extension->present != 0) {
    version = xcb_damage_query_version_reply(
        connection_, xcb_damage_query_version(connection_, XCB_DAMAGE_MAJOR_VERSION, 1), nullptr);
  }
  if (version == nullptr) {
    xcb_disconnect(connection_);
    throw std::runtime_error("the X server on " + display + " has no DAMAGE extension");
  }
  std::free(version);
  damageEvent_ = extension->first_event + XCB_DAMAGE_NOTIFY;
  // Drawing into any window shows as a change of the root window, which holds them all.
  damage_ = xcb_generate_id(connection_);
  xcb_damage_create(connection_, damage_, root_, XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
  idleWindows_ = TopLevelWindows();
  Arm();
}

ScreenWatch::~ScreenWatch() { xcb_disconnect(connection_); }

int ScreenWatch::TopLevelWindows() {
  xcb_query_tree_reply_t* tree =
      xcb_query_tree_reply(connection_, xcb_query_tree(connection_, root_), nullptr);
  if (tree == nullptr) throw std::runtime_error("the X server stopped answering");
  const int count = tree->children_len;
  std::free(tree);
  return count;
}

void ScreenWatch::Arm() {
  // A killed program's windows go when the server notices the closed connection, and their
  // going repaints the root: that is no frame of the next program.
  for (int waited = 0; TopLevelWindows() > idleWindows_; ++waited) {
    if (waited >= kWindowsGoneTimeoutMs) throw std::runtime_error("windows of a program stay");
    SleepMs(1);
  }
  xcb_damage_subtract(connection_, damage_, XCB_NONE, XCB_NONE);
  TopLevelWindows();  // a round trip: the subtraction is done and its events have arrived
  while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) std::free(event);
  drawn_ = false;
}

int ScreenWatch::fd() const { return xcb_get_file_descriptor(connection_); }

bool ScreenWatch::DrawnSinceArm() {
  while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
    drawn_ |= (event->response_type & 0x7f) == damageEvent_;
    std::free(event);
  }
  if (xcb_connection_has_error(connection_) != 0) {
    throw std::runtime_error("the connection to the X server broke");
  }
  return drawn_;
}

}  // namespace dezuzo::bench
