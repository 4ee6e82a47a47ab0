// terminal-webview: the embedded web view of the terminal's mobile kind, as a child process.
//
// The terminal starts it with no arguments and talks to it over its standard input and output,
// one JSON object per line (see platform/WebView.h for the meaning):
//   in:  {"cmd":"init"} (optional "width", "height" where no monitor is known)  {"cmd":"load","url":U}
//        {"cmd":"eval","js":S}  {"cmd":"show"}  {"cmd":"hide"}  {"cmd":"margins",...}
//        {"cmd":"textZoom","percent":P}  {"cmd":"close"}
//   out: {"ev":"ready"}  {"ev":"started","url":U}  {"ev":"loaded","url":U}
//        {"ev":"error","msg":M}  {"ev":"httpError","msg":M}  {"ev":"message","msg":M,"uri":U}
//        {"ev":"closed"} (its window closed, or Escape pressed in it)
// Pages reach the terminal through window.webkit.messageHandlers.terminal.postMessage(text).
// The end of its standard input closes it, so it never outlives the terminal.

#include <cstdio>
#include <iostream>
#include <string>

#include <gtk/gtk.h>
#include <nlohmann/json.hpp>
#include <webkit2/webkit2.h>

namespace {

struct Host {
    GtkWidget* window = nullptr;
    WebKitWebView* view = nullptr;
    std::string pending;  // bytes of stdin not yet ending in a newline
};

void Emit(const nlohmann::json& event)
{
    std::cout << event.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n' << std::flush;
}

std::string Uri(WebKitWebView* view)
{
    const char* uri = webkit_web_view_get_uri(view);
    return uri ? uri : "";
}

void OnLoadChanged(WebKitWebView* view, WebKitLoadEvent event, gpointer)
{
    if (event == WEBKIT_LOAD_STARTED) {
        Emit({{"ev", "started"}, {"url", Uri(view)}});
    } else if (event == WEBKIT_LOAD_COMMITTED) {
        WebKitWebResource* resource = webkit_web_view_get_main_resource(view);
        WebKitURIResponse* response = resource ? webkit_web_resource_get_response(resource) : nullptr;
        const guint status = response ? webkit_uri_response_get_status_code(response) : 0;
        if (status >= 400)
            Emit({{"ev", "httpError"}, {"msg", "HTTP " + std::to_string(status) + " " + Uri(view)}});
    } else if (event == WEBKIT_LOAD_FINISHED) {
        Emit({{"ev", "loaded"}, {"url", Uri(view)}});
    }
}

// The person closed the view (its window, or the back key): the terminal hears "closed".
void EndByUser()
{
    Emit({{"ev", "closed"}});
    gtk_main_quit();
}

gboolean OnLoadFailed(WebKitWebView*, WebKitLoadEvent, gchar* uri, GError* error, gpointer)
{
    Emit({{"ev", "error"}, {"msg", std::string(error ? error->message : "load failed") + " " + (uri ? uri : "")}});
    return FALSE;
}

void OnMessage(WebKitUserContentManager*, WebKitJavascriptResult* result, gpointer data)
{
    auto* host = static_cast<Host*>(data);
    char* text = jsc_value_to_string(webkit_javascript_result_get_js_value(result));
    Emit({{"ev", "message"}, {"msg", text ? text : ""}, {"uri", Uri(host->view)}});
    g_free(text);
}

void Command(Host& host, const nlohmann::json& c)
{
    const std::string cmd = c.value("cmd", "");
    if (cmd == "init") {
        // The page fills the screen: the window takes the whole first monitor, and asks the
        // window manager (where there is one) for full screen when it is shown.
        GdkDisplay* display = gdk_display_get_default();
        GdkMonitor* monitor = display ? gdk_display_get_primary_monitor(display) : nullptr;
        if (monitor == nullptr && display != nullptr)
            monitor = gdk_display_get_monitor(display, 0);
        GdkRectangle area{0, 0, c.value("width", 1280), c.value("height", 720)};
        if (monitor != nullptr)
            gdk_monitor_get_geometry(monitor, &area);
        gtk_window_set_default_size(GTK_WINDOW(host.window), area.width, area.height);
        gtk_window_move(GTK_WINDOW(host.window), area.x, area.y);
        gtk_window_set_decorated(GTK_WINDOW(host.window), FALSE);
        WebKitSettings* settings = webkit_web_view_get_settings(host.view);
        webkit_settings_set_zoom_text_only(settings, FALSE);
        Emit({{"ev", "ready"}});
    } else if (cmd == "load") {
        webkit_web_view_load_uri(host.view, c.value("url", "").c_str());
    } else if (cmd == "eval") {
        const std::string js = c.value("js", "");
        webkit_web_view_evaluate_javascript(host.view, js.c_str(), static_cast<gssize>(js.size()), nullptr, nullptr,
                                            nullptr, nullptr, nullptr);
    } else if (cmd == "show") {
        gtk_widget_show_all(host.window);
        gtk_window_fullscreen(GTK_WINDOW(host.window));
    } else if (cmd == "hide") {
        gtk_widget_hide(host.window);
    } else if (cmd == "margins") {
        gtk_widget_set_margin_start(GTK_WIDGET(host.view), c.value("left", 0));
        gtk_widget_set_margin_top(GTK_WIDGET(host.view), c.value("top", 0));
        gtk_widget_set_margin_end(GTK_WIDGET(host.view), c.value("right", 0));
        gtk_widget_set_margin_bottom(GTK_WIDGET(host.view), c.value("bottom", 0));
    } else if (cmd == "textZoom") {
        webkit_web_view_set_zoom_level(host.view, c.value("percent", 100) / 100.0);
    } else if (cmd == "close") {
        Emit({{"ev", "closed"}});
        gtk_main_quit();
    }
}

gboolean OnInput(GIOChannel* channel, GIOCondition condition, gpointer data)
{
    auto& host = *static_cast<Host*>(data);
    char buffer[4096];
    gsize got = 0;
    const GIOStatus status = (condition & G_IO_IN) != 0
                                 ? g_io_channel_read_chars(channel, buffer, sizeof buffer, &got, nullptr)
                                 : G_IO_STATUS_EOF;
    host.pending.append(buffer, got);
    for (std::size_t end; (end = host.pending.find('\n')) != std::string::npos;) {
        const auto command = nlohmann::json::parse(host.pending.substr(0, end), nullptr, false);
        host.pending.erase(0, end + 1);
        if (command.is_object())
            Command(host, command);
    }
    if (status == G_IO_STATUS_EOF || status == G_IO_STATUS_ERROR || (condition & (G_IO_HUP | G_IO_ERR)) != 0) {
        gtk_main_quit();  // the terminal has gone
        return FALSE;
    }
    return TRUE;
}

}  // namespace

int main(int argc, char** argv)
{
    if (!gtk_init_check(&argc, &argv)) {
        Emit({{"ev", "error"}, {"msg", "no display for the web view"}});
        return 1;
    }
    Host host;
    host.window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_title(GTK_WINDOW(host.window), "Web game");
    WebKitUserContentManager* content = webkit_user_content_manager_new();
    // Connected before the handler is registered, so no message is missed.
    g_signal_connect(content, "script-message-received::terminal", G_CALLBACK(OnMessage), &host);
    webkit_user_content_manager_register_script_message_handler(content, "terminal");
    host.view = WEBKIT_WEB_VIEW(webkit_web_view_new_with_user_content_manager(content));
    g_signal_connect(host.view, "load-changed", G_CALLBACK(OnLoadChanged), nullptr);
    g_signal_connect(host.view, "load-failed", G_CALLBACK(OnLoadFailed), nullptr);
    gtk_container_add(GTK_CONTAINER(host.window), GTK_WIDGET(host.view));
    // Closing the window ends the view; the terminal hears "closed" and returns to its lobby.
    g_signal_connect(host.window, "delete-event", G_CALLBACK(+[](GtkWidget*, GdkEvent*, gpointer) -> gboolean {
                         EndByUser();
                         return TRUE;
                     }),
                     nullptr);
    // The view covers the terminal's window and so takes the keyboard: Escape, the terminal's back
    // key, has to be heard here, or it would do nothing while the web game shows.
    g_signal_connect(host.window, "key-press-event", G_CALLBACK(+[](GtkWidget*, GdkEventKey* key, gpointer) -> gboolean {
                         if (key->keyval != GDK_KEY_Escape)
                             return FALSE;
                         EndByUser();
                         return TRUE;
                     }),
                     nullptr);

    GIOChannel* input = g_io_channel_unix_new(0);
    g_io_channel_set_encoding(input, nullptr, nullptr);
    g_io_channel_set_flags(input, G_IO_FLAG_NONBLOCK, nullptr);
    g_io_add_watch(input, static_cast<GIOCondition>(G_IO_IN | G_IO_HUP | G_IO_ERR), OnInput, &host);
    gtk_main();
    g_io_channel_unref(input);
    return 0;
}
