// The HTTP client's stand-in: requests are refused (nothing is sent until HTTP lands), the post body
// and the host's functions are kept for the real client.

#include "Network/HTTPConnectionManager.h"

#include "LowLevel/Core/Log.h"

namespace Veldra::ClientCore {

using EngineCore::Buffer;
using EngineCore::String;

namespace {

constexpr int kLogCategoryNetworkConfiguration = 115;

void LogNotSent(String const& sURL) {
  EngineCore::Log::WarningF(kLogCategoryNetworkConfiguration, "HTTP not available : '%s' not requested",
                            sURL.GetBuffer());
}

}  // namespace

bool HTTPConnectionManager::SendGetMessage(String const& sURL, String const&, DataCallback, void*, void*,
                                           PauseCallback, void*, void*) {
  LogNotSent(sURL);
  return false;
}

bool HTTPConnectionManager::SendPostMessage(String const& sURL, String const&, DataCallback, void*, void*,
                                            PauseCallback, void*, void*) {
  LogNotSent(sURL);
  ResetPostValues();
  return false;
}

bool HTTPConnectionManager::SendBuffer(String const& sURL, String const&, Buffer const&, String const&, SendCallback,
                                       void*, void*) {
  LogNotSent(sURL);
  return false;
}

void HTTPConnectionManager::AddPostValue(String const& sKey, String const& sValue, unsigned int) {
  Buffer oValue;
  oValue.AddData(sValue.GetLength(), sValue.GetBuffer());
  aPostKeys.Add(sKey);
  aPostValues.Add(oValue);
}

void HTTPConnectionManager::AddPostValue(String const& sKey, Buffer const& oValue, unsigned int iSize) {
  Buffer oCopy;
  unsigned int iCount = iSize < oValue.GetDataSize() ? iSize : oValue.GetDataSize();
  oCopy.AddData(iCount, oValue.GetDataAt(0));
  aPostKeys.Add(sKey);
  aPostValues.Add(oCopy);
}

void HTTPConnectionManager::AddPostValue(String const& sRaw) {
  AddPostValue(String(), sRaw, 0);
}

void HTTPConnectionManager::ResetPostValues() {
  aPostKeys.RemoveAll();
  aPostValues.RemoveAll();
}

void HTTPConnectionManager::SetHTTPGetCallback(HTTPGetCallback pCallback, void* pUserData) {
  pGetCallback = pCallback;
  pGetUserData = pUserData;
}

void HTTPConnectionManager::SetHTTPPostCallback(HTTPPostCallback pCallback, void* pUserData) {
  pPostCallback = pCallback;
  pPostUserData = pUserData;
}

void HTTPConnectionManager::SetHTTPGetCallbackEx(HTTPGetCallback pCallback, void* pUserData) {
  pGetCallbackEx = pCallback;
  pGetUserDataEx = pUserData;
}

void HTTPConnectionManager::SetHTTPPostCallbackEx(HTTPPostCallback pCallback, void* pUserData) {
  pPostCallbackEx = pCallback;
  pPostUserDataEx = pUserData;
}

bool HTTPConnectionManager::HasHostHTTPCallbacks() const {
  return (pGetCallback && pPostCallback) || (pGetCallbackEx && pPostCallbackEx);
}

void HTTPConnectionManager::OpenURL(String const& sURL, String const& sTarget) {
  if (!pOpenURLCallback) return;
  pOpenURLCallback(sURL.GetBuffer(), sTarget.IsEmpty() ? "_self" : sTarget.GetBuffer(), pOpenURLUserData);
}

void HTTPConnectionManager::SetOpenURLCallback(OpenURLCallback pCallback, void* pUserData) {
  pOpenURLCallback = pCallback;
  pOpenURLUserData = pUserData;
}

}  // namespace Veldra::ClientCore
