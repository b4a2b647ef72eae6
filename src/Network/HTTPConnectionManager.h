#pragma once
// The player's HTTP client as the download cache, the game manager and the client engine call it:
// requests queued with a data callback that receives the response piece by piece, the form values
// of the next POST body, the host's own GET and POST functions, and opening a URL in the host.
//
// Until HTTP lands this client sends nothing: every request answers false and its callback is never
// called, so callers see a transfer that does not start. The post body and the host functions are
// kept as given, for the real client to use.
//
// Main thread only: the data callbacks are called during the network manager's frame.

#include "LowLevel/Core/Array.h"
#include "LowLevel/Core/Buffer.h"
#include "LowLevel/Core/String.h"

namespace Veldra::ClientCore {

class HTTPConnectionManager {
public:
  // A response piece: (data, length, total, complete, response headers, first argument, second
  // argument). A length of -2 reports a transfer error. The answer steers the transfer.
  using DataCallback = int (*)(void const* pData, int iLength, unsigned int iTotal, bool bComplete,
                               EngineCore::String const& sResponseHeaders, void* pFirst, void* pSecond);
  // Whether the transfer is to wait (first argument, second argument).
  using PauseCallback = bool (*)(void* pFirst, void* pSecond);
  // An upload's progress: (bytes sent or -2, complete, first argument, second argument).
  using SendCallback = int (*)(int iProgress, bool bComplete, void* pFirst, void* pSecond);
  // The host's open-URL function.
  using OpenURLCallback = void (*)(char const* pURL, char const* pTarget, void* pUserData);
  // The host's own HTTP functions: (url, extra, body or null, body size, user data).
  using HTTPGetCallback = bool (*)(char const* pURL, char const* pExtra, void* pUserData);
  using HTTPPostCallback = bool (*)(char const* pURL, char const* pExtra, void const* pBody, unsigned int iSize,
                                    void* pUserData);

  // What a data callback answers.
  enum Answer : int {
    kAnswerStop = 0,
    kAnswerError = -2,
    kAnswerOutOfMemory = -16,
    kAnswerPause = -256,
  };

  HTTPConnectionManager() = default;
  HTTPConnectionManager(HTTPConnectionManager const&) = delete;
  HTTPConnectionManager& operator=(HTTPConnectionManager const&) = delete;

  // Queue a GET of the URL, or a POST of the collected form values. False: nothing was sent (always,
  // until HTTP lands).
  bool SendGetMessage(EngineCore::String const& sURL, EngineCore::String const& sExtra, DataCallback pCallback,
                      void* pFirst, void* pSecond, PauseCallback pPause, void* pPauseFirst, void* pPauseSecond);
  bool SendPostMessage(EngineCore::String const& sURL, EngineCore::String const& sExtra, DataCallback pCallback,
                       void* pFirst, void* pSecond, PauseCallback pPause, void* pPauseFirst, void* pPauseSecond);
  // Uploads the bytes as a file of that name; false until HTTP lands.
  bool SendBuffer(EngineCore::String const& sURL, EngineCore::String const& sExtra, EngineCore::Buffer const& oData,
                  EngineCore::String const& sFileName, SendCallback pCallback, void* pFirst, void* pSecond);

  // The next POST body's form values: a key and a text, a key and bytes, or a raw piece.
  void AddPostValue(EngineCore::String const& sKey, EngineCore::String const& sValue, unsigned int iFlags);
  void AddPostValue(EngineCore::String const& sKey, EngineCore::Buffer const& oValue, unsigned int iSize);
  void AddPostValue(EngineCore::String const& sRaw);
  void ResetPostValues();
  unsigned int GetPostValueCount() const { return aPostKeys.GetCount(); }

  void SetHTTPGetCallback(HTTPGetCallback pCallback, void* pUserData);
  void SetHTTPPostCallback(HTTPPostCallback pCallback, void* pUserData);
  void SetHTTPGetCallbackEx(HTTPGetCallback pCallback, void* pUserData);
  void SetHTTPPostCallbackEx(HTTPPostCallback pCallback, void* pUserData);
  // The host took over HTTP: both of its plain functions, or both of its Ex functions, are set.
  bool HasHostHTTPCallbacks() const;

  // Opens the URL through the host's function ("_self" when no target is given); nothing without one.
  void OpenURL(EngineCore::String const& sURL, EngineCore::String const& sTarget);
  void SetOpenURLCallback(OpenURLCallback pCallback, void* pUserData);
  void SetHTTPChannel(unsigned short iChannel) { iHTTPChannel = iChannel; }
  unsigned short GetHTTPChannel() const { return iHTTPChannel; }

private:
  EngineCore::Array<EngineCore::String> aPostKeys;  // empty key: a raw piece
  EngineCore::Array<EngineCore::Buffer> aPostValues;
  HTTPGetCallback pGetCallback = nullptr;
  void* pGetUserData = nullptr;
  HTTPPostCallback pPostCallback = nullptr;
  void* pPostUserData = nullptr;
  HTTPGetCallback pGetCallbackEx = nullptr;
  void* pGetUserDataEx = nullptr;
  HTTPPostCallback pPostCallbackEx = nullptr;
  void* pPostUserDataEx = nullptr;
  OpenURLCallback pOpenURLCallback = nullptr;
  void* pOpenURLUserData = nullptr;
  unsigned short iHTTPChannel = 1;
};

}  // namespace Veldra::ClientCore
