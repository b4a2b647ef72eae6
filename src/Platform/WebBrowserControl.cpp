// The browser control over WebKitGTK. Nothing of GTK or WebKit is linked: the library is loaded at the
// first Open and the few functions used are looked up by name, so that the player starts on a machine
// without it. The headers give the types only; their macros that call into the libraries (type casts,
// g_signal_connect) are not used.
//
// One GTK for the process: initialised once, at the first Open, never shut down (GTK cannot be), and
// stepped from the engine's frame. Every web view after the first is made related to a live one, so
// that all of them share one web process.

#include "Platform/WebBrowserControl.h"

#include <stdlib.h>
#include <webkit2/webkit2.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>

#include "Platform/DynamicLibrary.h"
#include "Platform/SystemThread.h"

namespace Veldra::Platform {

namespace {

WebBrowserControl::Maker pTestMaker = nullptr;

// The functions of GTK, GLib, cairo and WebKit the control calls, all reached through WebKit's library
// (which needs the others).
struct WebKitCalls {
  // GLib and GObject
  gboolean (*g_main_context_iteration)(GMainContext*, gboolean);
  gulong (*g_signal_connect_data)(gpointer, gchar const*, GCallback, gpointer, GClosureNotify, GConnectFlags);
  GCancellable* (*g_cancellable_new)();
  void (*g_cancellable_cancel)(GCancellable*);
  void (*g_object_unref)(gpointer);
  void (*g_error_free)(GError*);
  // GTK
  void (*gtk_disable_setlocale)();
  gboolean (*gtk_init_check)(int*, char***);
  GtkWidget* (*gtk_offscreen_window_new)();
  void (*gtk_container_add)(GtkContainer*, GtkWidget*);
  void (*gtk_widget_set_size_request)(GtkWidget*, gint, gint);
  void (*gtk_widget_show_all)(GtkWidget*);
  void (*gtk_widget_destroy)(GtkWidget*);
  // cairo
  void (*cairo_surface_flush)(cairo_surface_t*);
  void (*cairo_surface_destroy)(cairo_surface_t*);
  cairo_format_t (*cairo_image_surface_get_format)(cairo_surface_t*);
  unsigned char* (*cairo_image_surface_get_data)(cairo_surface_t*);
  int (*cairo_image_surface_get_width)(cairo_surface_t*);
  int (*cairo_image_surface_get_height)(cairo_surface_t*);
  int (*cairo_image_surface_get_stride)(cairo_surface_t*);
  // WebKit
  GtkWidget* (*webkit_web_view_new)();
  GtkWidget* (*webkit_web_view_new_with_related_view)(WebKitWebView*);
  void (*webkit_web_view_set_is_muted)(WebKitWebView*, gboolean);
  void (*webkit_web_view_load_uri)(WebKitWebView*, gchar const*);
  gboolean (*webkit_web_view_can_go_back)(WebKitWebView*);
  gboolean (*webkit_web_view_can_go_forward)(WebKitWebView*);
  void (*webkit_web_view_go_back)(WebKitWebView*);
  void (*webkit_web_view_go_forward)(WebKitWebView*);
  void (*webkit_web_view_reload)(WebKitWebView*);
  void (*webkit_web_view_get_snapshot)(WebKitWebView*, WebKitSnapshotRegion, WebKitSnapshotOptions, GCancellable*,
                                       GAsyncReadyCallback, gpointer);
  cairo_surface_t* (*webkit_web_view_get_snapshot_finish)(WebKitWebView*, GAsyncResult*, GError**);
  void (*webkit_permission_request_deny)(WebKitPermissionRequest*);
};

WebKitCalls oCalls;
// Loading is tried once: a missing library or display does not come back during the run.
enum class LoadState { kNotTried, kReady, kFailed } eLoadState = LoadState::kNotTried;

template <typename F>
bool Find(ModuleHandle* pLibrary, char const* pName, F& pFunction) {
  pFunction = reinterpret_cast<F>(DynamicLibrary::GetSymbol(pLibrary, pName));
  return pFunction != nullptr;
}

bool LoadWebKit() {
  if (eLoadState != LoadState::kNotTried) return eLoadState == LoadState::kReady;
  eLoadState = LoadState::kFailed;
  ModuleHandle* pLibrary = DynamicLibrary::Open("libwebkit2gtk-4.1.so.0");
  if (!pLibrary) return false;
  WebKitCalls& c = oCalls;
  bool const bFound =
      Find(pLibrary, "g_main_context_iteration", c.g_main_context_iteration) &&
      Find(pLibrary, "g_signal_connect_data", c.g_signal_connect_data) &&
      Find(pLibrary, "g_cancellable_new", c.g_cancellable_new) &&
      Find(pLibrary, "g_cancellable_cancel", c.g_cancellable_cancel) &&
      Find(pLibrary, "g_object_unref", c.g_object_unref) && Find(pLibrary, "g_error_free", c.g_error_free) &&
      Find(pLibrary, "gtk_disable_setlocale", c.gtk_disable_setlocale) &&
      Find(pLibrary, "gtk_init_check", c.gtk_init_check) &&
      Find(pLibrary, "gtk_offscreen_window_new", c.gtk_offscreen_window_new) &&
      Find(pLibrary, "gtk_container_add", c.gtk_container_add) &&
      Find(pLibrary, "gtk_widget_set_size_request", c.gtk_widget_set_size_request) &&
      Find(pLibrary, "gtk_widget_show_all", c.gtk_widget_show_all) &&
      Find(pLibrary, "gtk_widget_destroy", c.gtk_widget_destroy) &&
      Find(pLibrary, "cairo_surface_flush", c.cairo_surface_flush) &&
      Find(pLibrary, "cairo_surface_destroy", c.cairo_surface_destroy) &&
      Find(pLibrary, "cairo_image_surface_get_format", c.cairo_image_surface_get_format) &&
      Find(pLibrary, "cairo_image_surface_get_data", c.cairo_image_surface_get_data) &&
      Find(pLibrary, "cairo_image_surface_get_width", c.cairo_image_surface_get_width) &&
      Find(pLibrary, "cairo_image_surface_get_height", c.cairo_image_surface_get_height) &&
      Find(pLibrary, "cairo_image_surface_get_stride", c.cairo_image_surface_get_stride) &&
      Find(pLibrary, "webkit_web_view_new", c.webkit_web_view_new) &&
      Find(pLibrary, "webkit_web_view_new_with_related_view", c.webkit_web_view_new_with_related_view) &&
      Find(pLibrary, "webkit_web_view_set_is_muted", c.webkit_web_view_set_is_muted) &&
      Find(pLibrary, "webkit_web_view_load_uri", c.webkit_web_view_load_uri) &&
      Find(pLibrary, "webkit_web_view_can_go_back", c.webkit_web_view_can_go_back) &&
      Find(pLibrary, "webkit_web_view_can_go_forward", c.webkit_web_view_can_go_forward) &&
      Find(pLibrary, "webkit_web_view_go_back", c.webkit_web_view_go_back) &&
      Find(pLibrary, "webkit_web_view_go_forward", c.webkit_web_view_go_forward) &&
      Find(pLibrary, "webkit_web_view_reload", c.webkit_web_view_reload) &&
      Find(pLibrary, "webkit_web_view_get_snapshot", c.webkit_web_view_get_snapshot) &&
      Find(pLibrary, "webkit_web_view_get_snapshot_finish", c.webkit_web_view_get_snapshot_finish) &&
      Find(pLibrary, "webkit_permission_request_deny", c.webkit_permission_request_deny);
  // GTK would otherwise set the process locale from the environment, and number texts and file names
  // must not follow it. A hidden browser has no use for the accessibility bus, whose bridge GTK
  // would otherwise load and connect. Without a display GTK refuses to start, and there is no browser.
  if (bFound) {
    c.gtk_disable_setlocale();
    setenv("NO_AT_BRIDGE", "1", 0);
    if (c.gtk_init_check(nullptr, nullptr)) {
      eLoadState = LoadState::kReady;
      return true;
    }
  }
  // The library stays loaded: GTK may have registered types or handlers that outlive a failed start.
  return false;
}

class WebKitControl;
// The open controls, newest first: a new view is related to the first so that they share a web process.
WebKitControl* pFirstControl = nullptr;

// Silent: page dialogs (alert, confirm, prompt, before-unload) are answered at once as dismissed,
// file choosers are cancelled, and permission requests (camera, location, notifications) refused.
gboolean OnScriptDialog(WebKitWebView*, WebKitScriptDialog*, gpointer) { return TRUE; }
gboolean OnFileChooser(WebKitWebView*, WebKitFileChooserRequest*, gpointer) { return TRUE; }
gboolean OnPermission(WebKitWebView*, WebKitPermissionRequest* pRequest, gpointer) {
  oCalls.webkit_permission_request_deny(pRequest);
  return TRUE;
}

class WebKitControl final : public WebBrowserControl {
public:
  WebKitControl(unsigned short iNewWidth, unsigned short iNewHeight) : iWidth(iNewWidth), iHeight(iNewHeight) {}

  // False when GTK gives no window or view; the control is then quit by the caller.
  bool Start() {
    pWindow = oCalls.gtk_offscreen_window_new();
    if (!pWindow) return false;
    GtkWidget* pWidget = pFirstControl ? oCalls.webkit_web_view_new_with_related_view(pFirstControl->pView)
                                       : oCalls.webkit_web_view_new();
    if (!pWidget) return false;
    pView = reinterpret_cast<WebKitWebView*>(pWidget);
    oCalls.webkit_web_view_set_is_muted(pView, TRUE);
    oCalls.g_signal_connect_data(pView, "script-dialog", reinterpret_cast<GCallback>(&OnScriptDialog), nullptr,
                                 nullptr, GConnectFlags(0));
    oCalls.g_signal_connect_data(pView, "run-file-chooser", reinterpret_cast<GCallback>(&OnFileChooser), nullptr,
                                 nullptr, GConnectFlags(0));
    oCalls.g_signal_connect_data(pView, "permission-request", reinterpret_cast<GCallback>(&OnPermission), nullptr,
                                 nullptr, GConnectFlags(0));
    oCalls.gtk_widget_set_size_request(pWidget, iWidth, iHeight);
    oCalls.gtk_container_add(reinterpret_cast<GtkContainer*>(pWindow), pWidget);
    oCalls.gtk_widget_show_all(pWindow);
    pNext = pFirstControl;
    if (pNext) pNext->pPrevious = this;
    pFirstControl = this;
    return true;
  }

  bool Navigate(char const* pURL) override {
    if (!pURL || !*pURL) return false;
    oCalls.webkit_web_view_load_uri(pView, pURL);
    if (!bHomeKnown) bHomeKnown = RememberHome(pURL);
    return true;
  }
  bool GoBack() override {
    if (!oCalls.webkit_web_view_can_go_back(pView)) return false;
    oCalls.webkit_web_view_go_back(pView);
    return true;
  }
  bool GoForward() override {
    if (!oCalls.webkit_web_view_can_go_forward(pView)) return false;
    oCalls.webkit_web_view_go_forward(pView);
    return true;
  }
  // Home is the first page the control was sent to; before that there is none.
  bool GoHome() override {
    if (!bHomeKnown) return false;
    oCalls.webkit_web_view_load_uri(pView, pHome);
    return true;
  }
  bool Refresh() override {
    oCalls.webkit_web_view_reload(pView);
    return true;
  }

  bool Draw(unsigned char* pPixels) override {
    if (!pSnapshotRequest) RequestSnapshot();
    if (!pPage) return false;
    CopyPage(pPixels);
    return true;
  }

  void Quit() override {
    if (pSnapshotRequest) {
      // The answer comes through the event loop: it finds no owner and frees the request.
      pSnapshotRequest->pOwner = nullptr;
      ++iOrphanRequests;
      oCalls.g_cancellable_cancel(pSnapshotRequest->pCancel);
      pSnapshotRequest = nullptr;
    }
    if (pPage) oCalls.cairo_surface_destroy(pPage);
    if (pWindow) oCalls.gtk_widget_destroy(pWindow);
    if (pPrevious) pPrevious->pNext = pNext;
    if (pNext) pNext->pPrevious = pPrevious;
    if (pFirstControl == this) pFirstControl = pNext;
    delete[] pHome;
    delete this;
    // With the last control gone nobody may step the loop again: the answers still out are waited for
    // (all at once, briefly) so that nothing of the controls is left behind.
    if (!pFirstControl) {
      for (unsigned int iWaited = 0; iOrphanRequests > 0 && iWaited < kQuitWaitLimit; ++iWaited) {
        if (!oCalls.g_main_context_iteration(nullptr, FALSE)) SystemThread::Sleep(1);
      }
    }
  }

  ~WebKitControl() override = default;

private:
  // An asynchronous snapshot in flight. It outlives its control when the control quits first.
  struct SnapshotRequest {
    WebKitControl* pOwner;  // null once the control has quit
    GCancellable* pCancel;
  };
  // Loop turns of about a millisecond: a cancelled snapshot still waits for the web process's answer,
  // which a loaded machine may take seconds to give.
  static constexpr unsigned int kQuitWaitLimit = 5000;
  // Requests of controls that quit before the answer came.
  static inline unsigned int iOrphanRequests = 0;

  bool RememberHome(char const* pURL) {
    std::size_t const iLength = std::strlen(pURL);
    pHome = new (std::nothrow) char[iLength + 1];
    if (!pHome) return false;
    std::memcpy(pHome, pURL, iLength + 1);
    return true;
  }

  void RequestSnapshot() {
    SnapshotRequest* pRequest = new (std::nothrow) SnapshotRequest();
    if (!pRequest) return;
    pRequest->pOwner = this;
    pRequest->pCancel = oCalls.g_cancellable_new();
    pSnapshotRequest = pRequest;
    oCalls.webkit_web_view_get_snapshot(pView, WEBKIT_SNAPSHOT_REGION_VISIBLE, WEBKIT_SNAPSHOT_OPTIONS_NONE,
                                        pRequest->pCancel, &OnSnapshot, pRequest);
  }

  static void OnSnapshot(GObject* pSource, GAsyncResult* pResult, gpointer pData) {
    auto* pRequest = static_cast<SnapshotRequest*>(pData);
    GError* pError = nullptr;
    cairo_surface_t* pSurface = oCalls.webkit_web_view_get_snapshot_finish(
        reinterpret_cast<WebKitWebView*>(pSource), pResult, &pError);
    if (pError) oCalls.g_error_free(pError);
    if (WebKitControl* pOwner = pRequest->pOwner) {
      pOwner->pSnapshotRequest = nullptr;
      if (pSurface) {
        if (pOwner->pPage) oCalls.cairo_surface_destroy(pOwner->pPage);
        pOwner->pPage = pSurface;
        pSurface = nullptr;
      }
    } else {
      --iOrphanRequests;
    }
    if (pSurface) oCalls.cairo_surface_destroy(pSurface);
    oCalls.g_object_unref(pRequest->pCancel);
    delete pRequest;
  }

  // The snapshot is 32-bit ARGB in native byte order, opaque as the view paints its white background
  // under every page. What the snapshot does not cover (a view GTK sized otherwise) is white too.
  void CopyPage(unsigned char* pPixels) const {
    std::memset(pPixels, 0xFF, std::size_t(iWidth) * iHeight * 3);
    oCalls.cairo_surface_flush(pPage);
    cairo_format_t const eFormat = oCalls.cairo_image_surface_get_format(pPage);
    unsigned char const* pData = oCalls.cairo_image_surface_get_data(pPage);
    if (!pData || (eFormat != CAIRO_FORMAT_ARGB32 && eFormat != CAIRO_FORMAT_RGB24)) return;
    int const iStride = oCalls.cairo_image_surface_get_stride(pPage);
    int const iRows = std::min<int>(oCalls.cairo_image_surface_get_height(pPage), iHeight);
    int const iColumns = std::min<int>(oCalls.cairo_image_surface_get_width(pPage), iWidth);
    for (int r = 0; r < iRows; ++r) {
      auto const* pFrom = reinterpret_cast<std::uint32_t const*>(pData + std::size_t(r) * iStride);
      unsigned char* pTo = pPixels + std::size_t(r) * iWidth * 3;
      for (int c = 0; c < iColumns; ++c, pTo += 3) {
        std::uint32_t const iPixel = pFrom[c];
        pTo[0] = static_cast<unsigned char>(iPixel >> 16);
        pTo[1] = static_cast<unsigned char>(iPixel >> 8);
        pTo[2] = static_cast<unsigned char>(iPixel);
      }
    }
  }

  unsigned short iWidth, iHeight;
  GtkWidget* pWindow = nullptr;  // the offscreen window; destroying it destroys the view
  WebKitWebView* pView = nullptr;
  cairo_surface_t* pPage = nullptr;  // the last snapshot, or null before the first
  SnapshotRequest* pSnapshotRequest = nullptr;
  char* pHome = nullptr;
  bool bHomeKnown = false;
  WebKitControl* pPrevious = nullptr;
  WebKitControl* pNext = nullptr;
};

}  // namespace

WebBrowserControl* WebBrowserControl::Open(unsigned short iWidth, unsigned short iHeight) {
  if (pTestMaker) return pTestMaker(iWidth, iHeight);
  if (iWidth == 0 || iHeight == 0 || !LoadWebKit()) return nullptr;
  WebKitControl* pControl = new (std::nothrow) WebKitControl(iWidth, iHeight);
  if (!pControl) return nullptr;
  if (!pControl->Start()) {
    pControl->Quit();
    return nullptr;
  }
  return pControl;
}

void WebBrowserControl::SetMakerForTesting(Maker pMaker) { pTestMaker = pMaker; }

void WebBrowserControl::Step() {
  if (eLoadState != LoadState::kReady) return;
  // A bounded number of turns: a busy page must not hold the frame.
  for (int i = 0; i < 16 && oCalls.g_main_context_iteration(nullptr, FALSE); ++i) {
  }
}

}  // namespace Veldra::Platform
