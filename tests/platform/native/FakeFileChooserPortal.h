/*
 * Plays the portal's side of a file-chooser request over a real D-Bus connection, so the code
 * under test talks to it as it would to a desktop. The constructor starts the thread and returns
 * once run has connected and asked for the name, or failed to; owned tells which. From then on bus
 * calls arrive on that thread through onCall and answer, while the test reads the calls and closes
 * through the mutex. The destructor stops the loop and joins, after which the name is free for
 * another fake.
 */
#pragma once
// The desktop's file-chooser portal as a test plays it, on a bus of the
// test's own: it owns org.freedesktop.portal.Desktop, takes OpenFile, makes
// the request object the caller's handle_token names, and answers it at once
// with the Response it was given, or not at all until the request is closed.
// It runs on a thread of its own with its own GLib main context.

#include <gio/gio.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace zindelo::testutil {

class FakeFileChooserPortal {
 public:
  struct Response {
    // Sent as it stands as the first value of the Response signal.
    guint32 code;  // 0 chosen, 1 cancelled, 2 otherwise
    std::vector<std::string> uris;
  };
  // What OpenFile was called with.
  struct Call {
    std::string title;
    std::string options;  // the options, printed as GVariant text
  };

  // `response` none: the request stays open until closed.
  FakeFileChooserPortal(const std::string& busAddress, std::optional<Response> response)
      : response_(std::move(response)) {
    // Started in the body and not in the initialiser list: thread_ is declared ahead of the mutex,
    // the condition and the flags, and run uses all of these. The address is captured by copy, as
    // the thread has its own use of it.
    thread_ = std::thread([this, busAddress] { run(busAddress); });
    std::unique_lock lock(mutex_);
    // Waiting here also makes context_, loop_ and owned_ visible to the test's thread, since run
    // sets them before it takes the mutex to raise started_.
    changed_.wait(lock, [this] { return started_; });
  }
  ~FakeFileChooserPortal() {
    // The quit is queued on the portal's context and not called directly. If the thread has raised
    // started_ but not yet entered the loop, a direct quit would be lost and the join would hang;
    // a queued one runs as soon as the loop does.
    g_main_context_invoke(context_, &FakeFileChooserPortal::quit, loop_);
    thread_.join();
  }
  FakeFileChooserPortal(const FakeFileChooserPortal&) = delete;
  FakeFileChooserPortal& operator=(const FakeFileChooserPortal&) = delete;

  // Read without the lock because it is written once, before the constructor returns.
  bool owned() const { return owned_; }
  std::vector<Call> calls() {
    std::lock_guard lock(mutex_);
    return calls_;
  }
  // The calls once `count` have come, or after two seconds those there are.
  std::vector<Call> waitForCalls(std::size_t count) {
    std::unique_lock lock(mutex_);
    changed_.wait_for(lock, std::chrono::seconds(2), [&] { return calls_.size() >= count; });
    return calls_;
  }
  // Waits up to two seconds for a request to be closed.
  bool waitForClose() {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, std::chrono::seconds(2), [this] { return closes_ > 0; });
  }

 private:
  // The order of the interfaces matters: exportObject picks them by index, 0 for the file chooser
  // and 1 for the request.
  static constexpr const char* kXml =
      "<node>"
      "<interface name='org.freedesktop.portal.FileChooser'>"
      "<method name='OpenFile'><arg type='s' direction='in'/><arg type='s' direction='in'/>"
      "<arg type='a{sv}' direction='in'/><arg type='o' direction='out'/></method>"
      "</interface>"
      "<interface name='org.freedesktop.portal.Request'><method name='Close'/></interface>"
      "</node>";

  static gboolean quit(gpointer loop) {
    g_main_loop_quit(static_cast<GMainLoop*>(loop));
    return G_SOURCE_REMOVE;
  }

  void run(const std::string& busAddress) {
    context_ = g_main_context_new();
    // GDBus delivers an object's method calls to the context that was the thread's default when
    // the object was registered. This must therefore come before the first exportObject, or the
    // calls would go to a context this thread does not run.
    g_main_context_push_thread_default(context_);
    loop_ = g_main_loop_new(context_, FALSE);
    info_ = g_dbus_node_info_new_for_xml(kXml, nullptr);
    bus_ = g_dbus_connection_new_for_address_sync(
        busAddress.c_str(),
        static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                          G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
        nullptr, nullptr, nullptr);
    if (bus_) {
      // Exported before the name is requested, so a caller that sees the name owned finds the
      // object already there.
      exportObject("/org/freedesktop/portal/desktop", 0);
      GVariant* owner = g_dbus_connection_call_sync(
          bus_, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
          "RequestName", g_variant_new("(su)", "org.freedesktop.portal.Desktop", 0u),
          G_VARIANT_TYPE("(u)"), G_DBUS_CALL_FLAGS_NONE, -1, nullptr, nullptr);
      if (owner) {
        guint32 reply = 0;
        g_variant_get(owner, "(u)", &reply);
        // With flags 0 a name held by someone else gives a queued reply, 2, and owned_ stays
        // false.
        owned_ = reply == 1;  // the primary owner
        g_variant_unref(owner);
      }
    }
    {
      std::lock_guard lock(mutex_);
      // Raised even when the connection or the name failed; otherwise the constructor would wait
      // for ever.
      started_ = true;
    }
    changed_.notify_all();
    g_main_loop_run(loop_);
    if (bus_) {
      // Released by a call, so the name is free once the fake has gone.
      GVariant* released = g_dbus_connection_call_sync(
          bus_, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
          "ReleaseName", g_variant_new("(s)", "org.freedesktop.portal.Desktop"), nullptr,
          G_DBUS_CALL_FLAGS_NONE, -1, nullptr, nullptr);
      if (released) g_variant_unref(released);
      g_dbus_connection_close_sync(bus_, nullptr, nullptr);
      g_object_unref(bus_);
    }
    g_dbus_node_info_unref(info_);
    g_main_loop_unref(loop_);
    g_main_context_pop_thread_default(context_);
    g_main_context_unref(context_);
  }

  void exportObject(const std::string& path, int interface) {
    // Static because GDBus keeps using the table after this function returns.
    static const GDBusInterfaceVTable vtable{&FakeFileChooserPortal::onCall, nullptr, nullptr, {}};
    g_dbus_connection_register_object(bus_, path.c_str(), info_->interfaces[interface], &vtable,
                                      this, nullptr, nullptr);
  }

  static void onCall(GDBusConnection*, const char* sender, const char*, const char*,
                     const char* method, GVariant* parameters, GDBusMethodInvocation* invocation,
                     gpointer self) {
    static_cast<FakeFileChooserPortal*>(self)->answer(sender, method, parameters, invocation);
  }

  void answer(const std::string& sender, const std::string& method, GVariant* parameters,
              GDBusMethodInvocation* invocation) {
    // Told apart by method name alone: Close exists just on the request interface, and anything
    // else here is OpenFile.
    if (method == "Close") {
      {
        std::lock_guard lock(mutex_);
        ++closes_;
      }
      changed_.notify_all();
      g_dbus_method_invocation_return_value(invocation, nullptr);
      return;
    }
    const char* title = nullptr;
    GVariant* options = nullptr;
    // The title is borrowed from parameters, but options is a reference of our own and is released
    // below. The token looked up next points into options, so the path has to be built before that
    // release.
    g_variant_get(parameters, "(&s&s@a{sv})", nullptr, &title, &options);
    const char* token = "none";
    g_variant_lookup(options, "handle_token", "&s", &token);
    // The request path uses the caller's unique name without its colon and with dots as
    // underscores: ":1.42" with token "t1" gives ".../request/1_42/t1".
    std::string unique = sender.substr(1);
    for (char& c : unique) {
      if (c == '.') c = '_';
    }
    const std::string path = "/org/freedesktop/portal/desktop/request/" + unique + "/" + token;
    {
      std::lock_guard lock(mutex_);
      gchar* printed = g_variant_print(options, TRUE);
      // Both strings are copied into the Call, so the printed text can be freed at once.
      calls_.push_back({title, printed});
      g_free(printed);
    }
    changed_.notify_all();
    g_variant_unref(options);
    // The request object exists before its path is returned, so a Close sent straight after the
    // reply finds it.
    exportObject(path, 1);
    g_dbus_method_invocation_return_value(invocation, g_variant_new("(o)", path.c_str()));
    // Without a response the caller is left with an open request, to be ended by Close.
    if (!response_) return;
    GVariantBuilder results;
    g_variant_builder_init(&results, G_VARIANT_TYPE_VARDICT);
    // A cancelled answer with no uris sends an empty dictionary, not an empty list under "uris".
    if (!response_->uris.empty()) {
      GVariantBuilder uris;
      g_variant_builder_init(&uris, G_VARIANT_TYPE_STRING_ARRAY);
      for (const std::string& uri : response_->uris) {
        g_variant_builder_add(&uris, "s", uri.c_str());
      }
      g_variant_builder_add(&results, "{sv}", "uris", g_variant_builder_end(&uris));
    }
    // Sent to the caller alone and after the method reply; messages on one connection keep their
    // order, so the path arrives before the Response. Building the signal's value also uses up the
    // results builder.
    g_dbus_connection_emit_signal(bus_, sender.c_str(), path.c_str(),
                                  "org.freedesktop.portal.Request", "Response",
                                  g_variant_new("(ua{sv})", response_->code, &results), nullptr);
  }

  std::optional<Response> response_;
  std::thread thread_;
  std::mutex mutex_;
  std::condition_variable changed_;
  bool started_ = false;
  bool owned_ = false;
  int closes_ = 0;
  std::vector<Call> calls_;
  GMainContext* context_ = nullptr;
  GMainLoop* loop_ = nullptr;
  GDBusNodeInfo* info_ = nullptr;
  GDBusConnection* bus_ = nullptr;
};

}  // namespace zindelo::testutil
