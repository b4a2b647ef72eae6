#pragma once
// A hidden, silent web browser of the system: it navigates to a URL in its own time and can draw its
// current page into pixels of the size it was opened at. The browser is WebKitGTK in an offscreen GTK
// window, loaded at the first Open so that a machine without it (or without a display) still runs:
// Open then answers null and callers behave as for a browser that failed to open.
//
// The browsers work (load, lay out, draw) only while Step runs the system's event loop: the owner
// calls it once a frame while controls are open. Each Draw hands over the page as last drawn and asks
// for a fresh drawing, which a later Step brings.
//
// Tests install a maker of their own controls (a fake drawing a known image); it stays until removed
// with null. Main thread only.

namespace Veldra::Platform {

class WebBrowserControl {
public:
  using Maker = WebBrowserControl* (*)(unsigned short iWidth, unsigned short iHeight);

  // A control of that size (in pixels), or null when the platform offers none.
  static WebBrowserControl* Open(unsigned short iWidth, unsigned short iHeight);
  // Tests: controls come from the maker; null gives the platform's answer back.
  static void SetMakerForTesting(Maker pMaker);
  // Runs what the open browsers have pending without waiting; nothing before a browser was opened.
  static void Step();

  // Each answers whether the browser took the request; none waits for a page.
  virtual bool Navigate(char const* pURL) = 0;
  virtual bool GoBack() = 0;
  virtual bool GoForward() = 0;
  virtual bool GoHome() = 0;
  virtual bool Refresh() = 0;
  // The current page, width x height pixels of 3 bytes (red, green, blue), the page's top row first.
  // False when nothing could be drawn; the pixels are then left as they were.
  virtual bool Draw(unsigned char* pPixels) = 0;
  // Ends the browser and frees the control: it is not used again.
  virtual void Quit() = 0;

protected:
  WebBrowserControl() = default;
  virtual ~WebBrowserControl() = default;
  WebBrowserControl(WebBrowserControl const&) = delete;
  WebBrowserControl& operator=(WebBrowserControl const&) = delete;
};

}  // namespace Veldra::Platform
