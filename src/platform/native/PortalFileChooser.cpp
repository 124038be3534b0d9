/*
 * Opens the desktop portal's file dialog over D-Bus and hands the chosen path, or a failure, to a
 * callback. choosePicture starts a worker thread, which sets up its own main context, subscribes
 * to the reply signal, sends the request and runs a loop until the answer comes, the portal leaves
 * the bus or the destructor quits it. The mutex guards open_, closing_ and waiting_, which both
 * threads use. The callback runs on the worker thread, or on the caller's when a dialog is already
 * open.
 */
#include "platform/native/PortalFileChooser.h"

#include <optional>
#include <utility>

#include "platform/native/GalleryPicker.h"
#include "platform/native/GioHandles.h"

namespace zindelo {

namespace {

constexpr const char* kDesktopPath = "/org/freedesktop/portal/desktop";
constexpr const char* kFileChooserInterface = "org.freedesktop.portal.FileChooser";
constexpr const char* kRequestInterface = "org.freedesktop.portal.Request";
// The first flag performs the client side of the handshake. The second registers with the bus,
// which gives the connection the unique name that requestPath needs.
constexpr GDBusConnectionFlags kBusFlags = static_cast<GDBusConnectionFlags>(
    G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT | G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION);

struct VariantUnref {
  void operator()(GVariant* value) const { g_variant_unref(value); }
};
using OwnedVariant = std::unique_ptr<GVariant, VariantUnref>;

Result<gio::Owned<GDBusConnection>> connect(const std::string& address) {
  GError* error = nullptr;
  gio::Owned<GDBusConnection> bus(
      g_dbus_connection_new_for_address_sync(address.c_str(), kBusFlags, nullptr, nullptr, &error));
  if (!bus) return Failure{"cannot reach the session bus: " + gio::takeMessage(error)};
  return bus;
}

// Where the portal puts the request made with `token`: known before the call, so the answer
// cannot come before anyone listens.
std::string requestPath(GDBusConnection* bus, const std::string& token) {
  std::string sender = g_dbus_connection_get_unique_name(bus);
  // For example, the unique name ":1.42" and the token "zindelo3" give a path ending in
  // /request/1_42/zindelo3.
  if (!sender.empty() && sender.front() == ':') sender.erase(0, 1);
  for (char& c : sender) {
    if (c == '.') c = '_';
  }
  return std::string(kDesktopPath) + "/request/" + sender + "/" + token;
}

// The result is a floating variant: the D-Bus call it is passed to takes it over, so the caller
// does not free it.
GVariant* openFileArguments(const std::string& title, const std::string& token) {
  GVariantBuilder options;
  g_variant_builder_init(&options, G_VARIANT_TYPE_VARDICT);
  g_variant_builder_add(&options, "{sv}", "handle_token", g_variant_new_string(token.c_str()));
  g_variant_builder_add(&options, "{sv}", "multiple", g_variant_new_boolean(FALSE));
  // Filter entries are (0, glob) or (1, MIME type).
  g_variant_builder_add(
      &options, "{sv}", "filters",
      g_variant_new_parsed(
          "[('PNG and JPEG pictures', [(uint32 1, 'image/png'), (uint32 1, 'image/jpeg')])]"));
  return g_variant_new("(ssa{sv})", "", title.c_str(), &options);
}

Result<std::string> chosenFile(GVariant* results) {
  const char** uris = nullptr;
  // "^a&s" allocates only the array and borrows the strings from `results`, so g_free on the array
  // is the whole cleanup, on both paths.
  if (!g_variant_lookup(results, "uris", "^a&s", &uris) || !uris || !uris[0]) {
    g_free(uris);
    return Failure{"the file chooser gave no file"};
  }
  const std::string uri = uris[0];
  g_free(uris);
  GError* error = nullptr;
  gio::Chars path(g_filename_from_uri(uri.c_str(), nullptr, &error));
  if (!path) {
    g_clear_error(&error);
    return Failure{"the chosen file is not a local file: " + uri};
  }
  return std::string(path.get());
}

// The portal's Response: 0 chosen, 1 cancelled, anything else ended another way.
Result<std::string> answerOf(GVariant* parameters) {
  // g_variant_get needs a format that matches the value's type, so the shape is checked before
  // unpacking.
  if (!g_variant_is_of_type(parameters, G_VARIANT_TYPE("(ua{sv})"))) {
    return Failure{"the file chooser answered in a form it does not use"};
  }
  guint32 response = 0;
  GVariant* raw = nullptr;
  g_variant_get(parameters, "(u@a{sv})", &response, &raw);
  // "@a{sv}" gives out a new reference, which this owner drops on every return.
  OwnedVariant results(raw);
  if (response == 0) return chosenFile(results.get());
  if (response == 1) return Failure{GalleryPicker::kCancelled};
  return Failure{"the file chooser ended without a choice"};
}

gboolean quitLoop(gpointer loop) {
  g_main_loop_quit(static_cast<GMainLoop*>(loop));
  return G_SOURCE_REMOVE;
}

}  // namespace

// What the worker shares with the D-Bus callbacks and the destructor. It lives on the stack of
// run, so whatever holds a pointer to it must be ended before run returns.
struct PortalFileChooser::Waiting {
  GMainContext* context;
  GMainLoop* loop;
  std::optional<Result<std::string>> answer;

  void settle(Result<std::string> result) {
    // The first answer stays: if the portal replies and then leaves the bus, the choice is not
    // replaced by a failure.
    if (!answer) answer = std::move(result);
    g_main_loop_quit(loop);
  }
};

namespace {

void onResponse(GDBusConnection*, const char*, const char*, const char*, const char*,
                GVariant* parameters, gpointer data) {
  static_cast<PortalFileChooser::Waiting*>(data)->settle(answerOf(parameters));
}

void onPortalGone(GDBusConnection*, const char*, gpointer data) {
  static_cast<PortalFileChooser::Waiting*>(data)->settle(
      Failure{"the file chooser portal left the bus"});
}

// The Response signal of one request object, listened to while this lives.
class ResponseSubscription {
 public:
  ResponseSubscription(GDBusConnection* bus, const std::string& path,
                       PortalFileChooser::Waiting& waiting)
      : bus_(bus), waiting_(waiting) {
    listen(path);
  }
  ~ResponseSubscription() { g_dbus_connection_signal_unsubscribe(bus_, id_); }
  ResponseSubscription(const ResponseSubscription&) = delete;
  ResponseSubscription& operator=(const ResponseSubscription&) = delete;

  // An older portal may put the request elsewhere than asked.
  void moveTo(const std::string& path) {
    // The old subscription goes first, since id_ can hold just one and the destructor ends only
    // that.
    g_dbus_connection_signal_unsubscribe(bus_, id_);
    listen(path);
  }

 private:
  void listen(const std::string& path) {
    id_ = g_dbus_connection_signal_subscribe(
        bus_, PortalFileChooser::kPortalName, kRequestInterface, "Response", path.c_str(), nullptr,
        G_DBUS_SIGNAL_FLAGS_NONE, onResponse, &waiting_, nullptr);
  }

  GDBusConnection* bus_;
  PortalFileChooser::Waiting& waiting_;
  guint id_ = 0;
};

}  // namespace

// Gives an empty string when no session bus address is found, which available() answers with
// false.
std::string PortalFileChooser::sessionBusAddress() {
  GError* error = nullptr;
  gio::Chars address(g_dbus_address_get_for_bus_sync(G_BUS_TYPE_SESSION, nullptr, &error));
  g_clear_error(&error);
  return address ? std::string(address.get()) : std::string();
}

bool PortalFileChooser::available(const std::string& busAddress) {
  if (busAddress.empty()) return false;
  auto bus = connect(busAddress);
  if (!bus) return false;
  // Asks the bus itself whether the portal's name has an owner at this moment. A failed call
  // leaves hasOwner at FALSE.
  OwnedVariant owned(g_dbus_connection_call_sync(
      bus->get(), "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
      "NameHasOwner", g_variant_new("(s)", kPortalName), G_VARIANT_TYPE("(b)"),
      G_DBUS_CALL_FLAGS_NONE, -1, nullptr, nullptr));
  gboolean hasOwner = FALSE;
  if (owned) g_variant_get(owned.get(), "(b)", &hasOwner);
  return hasOwner;
}

PortalFileChooser::PortalFileChooser(std::string busAddress) : busAddress_(std::move(busAddress)) {}

PortalFileChooser::~PortalFileChooser() {
  {
    // Setting closing_ and reading waiting_ under one lock covers both orders: either the worker
    // has published its loop and gets the quit, or it sees closing_ afterwards and does not enter
    // the loop.
    std::lock_guard lock(mutex_);
    closing_ = true;
    // Through the worker's own context: a quit before its loop runs would be lost.
    if (waiting_) {
      // The queued call carries its own reference on the loop, dropped once the call is finished
      // with.
      g_main_context_invoke_full(waiting_->context, G_PRIORITY_DEFAULT, quitLoop,
                                 g_main_loop_ref(waiting_->loop),
                                 reinterpret_cast<GDestroyNotify>(g_main_loop_unref));
    }
  }
  // The worker uses this object's members until it ends, so they must outlive it.
  if (worker_.joinable()) worker_.join();
}

void PortalFileChooser::choosePicture(const std::string& title, Done done) {
  bool busy = false;
  {
    std::lock_guard lock(mutex_);
    // Testing and setting under one lock lets one caller through: the first reads false and starts
    // a worker, the next reads true and is told it is busy. The flag stays set until run clears
    // it.
    busy = open_;
    open_ = true;
  }
  if (busy) {
    // Called with the mutex free, so the callback may use the chooser without locking it twice.
    done(Failure{kBusy});
    return;
  }
  // The last worker has answered already; only its end is left.
  if (worker_.joinable()) worker_.join();
  worker_ = std::thread(&PortalFileChooser::run, this, title, std::move(done));
}

void PortalFileChooser::run(std::string title, Done done) {
  GMainContext* context = g_main_context_new();
  // GIO delivers signals to the context that was the thread's default at subscription, so this
  // must come before ask. Otherwise they would go to the global context and the worker's loop
  // would not see them.
  g_main_context_push_thread_default(context);
  Waiting waiting{context, g_main_loop_new(context, FALSE), std::nullopt};
  Result<std::string> answer = ask(title, waiting);
  // By now ask has ended its subscription and name watch, so no callback can still reach the loop.
  g_main_loop_unref(waiting.loop);
  g_main_context_pop_thread_default(context);
  g_main_context_unref(context);
  bool closing = false;
  {
    std::lock_guard lock(mutex_);
    open_ = false;
    closing = closing_;
  }
  // A chooser being destroyed drops the answer instead of calling back.
  if (!closing) done(std::move(answer));
}

Result<std::string> PortalFileChooser::ask(const std::string& title, Waiting& waiting) {
  auto bus = connect(busAddress_);
  if (!bus) return Failure{bus.error()};
  // requests_ needs no lock: only the worker counts it, and choosePicture joins the last worker
  // before starting another.
  const std::string token = "zindelo" + std::to_string(++requests_);
  std::string path = requestPath(bus->get(), token);
  // Listening starts before the call. A quick reply waits in the worker's context until the loop
  // runs, so its quit comes while the loop is running.
  ResponseSubscription response(bus->get(), path, waiting);
  guint watch =
      g_bus_watch_name_on_connection(bus->get(), kPortalName, G_BUS_NAME_WATCHER_FLAGS_NONE,
                                     nullptr, onPortalGone, &waiting, nullptr);
  GError* error = nullptr;
  // This reply holds only the request's object path; the user's choice comes later as the Response
  // signal.
  OwnedVariant handle(g_dbus_connection_call_sync(
      bus->get(), kPortalName, kDesktopPath, kFileChooserInterface, "OpenFile",
      openFileArguments(title, token), G_VARIANT_TYPE("(o)"), G_DBUS_CALL_FLAGS_NONE, -1, nullptr,
      &error));
  if (!handle) {
    g_bus_unwatch_name(watch);
    return Failure{"the file chooser did not open: " + gio::takeMessage(error)};
  }
  const char* handed = nullptr;
  g_variant_get(handle.get(), "(&o)", &handed);
  if (path != handed) {
    path = handed;
    response.moveTo(path);
  }
  bool closing = false;
  {
    std::lock_guard lock(mutex_);
    closing = closing_;
    // Published only while not closing; from here on the destructor can quit the loop.
    if (!closing) waiting_ = &waiting;
  }
  if (!closing) g_main_loop_run(waiting.loop);
  {
    std::lock_guard lock(mutex_);
    // Withdrawn under the lock before run frees the loop, so the destructor cannot reach a dead
    // one.
    waiting_ = nullptr;
  }
  g_bus_unwatch_name(watch);
  // An answer that arrived is returned even if closing began meanwhile; without one, the loop was
  // quit or skipped because of closing.
  if (waiting.answer) return std::move(*waiting.answer);
  // The chooser goes with the dialog still open: close it rather than leave it to nobody.
  OwnedVariant closed(g_dbus_connection_call_sync(bus->get(), kPortalName, path.c_str(),
                                                  kRequestInterface, "Close", nullptr, nullptr,
                                                  G_DBUS_CALL_FLAGS_NONE, -1, nullptr, nullptr));
  return Failure{"the file chooser was closed"};
}

}  // namespace zindelo
