#pragma once
// A hidden, silent web browser of the system: it navigates to a URL in its own time and can draw its
// current page into pixels of the size it was opened at. This platform has no embeddable browser, so
// Open answers null and callers behave as for a browser that failed to open.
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
