// Fuzz target of the HTTP client's hand-over of responses to their callers: requests queued on a
// client of one to eight channels whose transport is the host's (its progress function reports the
// bytes that arrived and the response header), and the frames that hand each response's bytes to
// the request's callback, which answers from the input: taken, not taken, stop, error, out of memory
// or pause. The input gives the channel count, then per request its response header, its body and
// the sizes in which the body arrives. Whatever the answers, the callback sees the body's bytes in
// order, none twice once taken and none that did not arrive, and a taken stop or error ends the
// request. The clock the time-outs read is the input's own, stepped once a frame.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "LowLevel/Core/Log.h"
#include "LowLevel/Core/String.h"
#include "Network/HTTPConnectionManager.h"

using Veldra::ClientCore::HTTPConnectionManager;
using Veldra::EngineCore::String;

namespace {

constexpr std::size_t kMaxInput = 1u << 16;
constexpr unsigned int kMaxRequests = 3;
constexpr int kMaxFrames = 256;

struct Response {
  std::string sHeader;
  std::string sBody;
  std::vector<unsigned int> aSteps;  // bytes that arrive at each poll
  unsigned int iStep = 0;
  unsigned int iArrived = 0;  // bytes the host reports
  unsigned int iTaken = 0;    // bytes the callback took
  int iChannel = -1;
  bool bEnded = false;
  std::vector<int> aAnswers;
  unsigned int iAnswer = 0;
};

struct Run {
  std::vector<Response> aResponses;
  std::uint64_t iNow = 0;
};

Run* gRun = nullptr;
HTTPConnectionManager* gClient = nullptr;

std::uint64_t Clock() { return gRun ? gRun->iNow : 0; }

Response* OnChannel(int iChannel) {
  if (!gRun) return nullptr;
  for (Response& o : gRun->aResponses) {
    if (o.iChannel == iChannel && !o.bEnded) return &o;
  }
  return nullptr;
}

bool Get(int iChannel, char const* pURL, char const*, void*) {
  if (!gRun) return false;
  // The URL names the request: "http://127.0.0.1/<index>".
  char const* p = pURL ? std::strrchr(pURL, '/') : nullptr;
  unsigned int const i = p ? static_cast<unsigned int>(std::atoi(p + 1)) : kMaxRequests;
  if (i >= gRun->aResponses.size() || OnChannel(iChannel)) std::abort();
  gRun->aResponses[i].iChannel = iChannel;
  return true;
}

bool Post(int iChannel, char const* pURL, char const*, unsigned long, bool, char const* pHeaders, void* pUser) {
  return Get(iChannel, pURL, pHeaders, pUser);
}

bool Progress(int iChannel, unsigned int* pReceived, unsigned int* pExpected, bool*, char** ppData, char** ppHeader,
              void*) {
  Response* o = OnChannel(iChannel);
  if (!o) std::abort();
  if (o->iStep < o->aSteps.size()) {
    o->iArrived += o->aSteps[o->iStep++];
    if (o->iArrived > o->sBody.size()) o->iArrived = static_cast<unsigned int>(o->sBody.size());
  }
  *pReceived = o->iArrived;
  *pExpected = static_cast<unsigned int>(o->sBody.size());
  *ppData = o->sBody.data();
  *ppHeader = o->sHeader.data();
  return o->iStep < o->aSteps.size();
}

bool Cancel(int iChannel, void*) {
  if (Response* o = OnChannel(iChannel)) o->bEnded = true;
  return true;
}

int Receive(void const* pData, int iLength, unsigned int, bool, String const&, void* pFirst, void*) {
  Response& o = gRun->aResponses[reinterpret_cast<std::uintptr_t>(pFirst)];
  if (o.bEnded) std::abort();
  if (iLength > 0) {
    // What is handed over starts at the first byte not taken and arrived whole.
    if (!pData || o.iTaken + static_cast<unsigned int>(iLength) > o.iArrived ||
        std::memcmp(pData, o.sBody.data() + o.iTaken, static_cast<std::size_t>(iLength)) != 0) {
      std::abort();
    }
  }
  int const iAnswer = o.iAnswer < o.aAnswers.size() ? o.aAnswers[o.iAnswer++] : 1;
  bool const bTaken = iAnswer != HTTPConnectionManager::kAnswerNotTaken &&
                      iAnswer != HTTPConnectionManager::kAnswerOutOfMemory && iAnswer != HTTPConnectionManager::kAnswerPause;
  if (bTaken && iLength > 0) o.iTaken += static_cast<unsigned int>(iLength);
  if (iAnswer == HTTPConnectionManager::kAnswerStop || iAnswer == HTTPConnectionManager::kAnswerError) o.bEnded = true;
  return iAnswer;
}

bool Unpaused(void*, void*) { return true; }

void Quiet(int, char const*) {}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Veldra::EngineCore::Log::SetMessageCallback(&Quiet);
  Veldra::EngineCore::Log::SetWarningCallback(&Quiet);
  // One client for the whole run, as a game keeps one: the blocks it keeps between requests belong
  // to the hand-over, and making its 8 MiB arrival blocks anew for every input cost most of the time.
  // The requests' I/O buffers reserve a few kilobytes instead of a megabyte: the host's transport
  // never reads into them, and each megabyte block was mapped and unmapped anew for every request
  // and every copy of one (at most a few inputs a second).
  static HTTPConnectionManager oClient;
  oClient.GetTransportSettings().pClock = &Clock;
  oClient.GetTransportSettings().iIOReserve = 4096;
  oClient.SetHTTPProgressCallbackEx(&Progress, nullptr);
  oClient.SetHTTPCancelCallbackEx(&Cancel, nullptr);
  gClient = &oClient;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
  if (size < 2 || size > kMaxInput) return 0;
  Veldra::Fuzzing::InputReader oInput{data, size};
  Run oRun;
  gRun = &oRun;
  unsigned int const iChannels = 1 + oInput.Byte() % 8;
  unsigned int const iRequests = 1 + oInput.Byte() % kMaxRequests;
  static int const kAnswers[8] = {1,
                                  7,
                                  HTTPConnectionManager::kAnswerStop,
                                  HTTPConnectionManager::kAnswerNotTaken,
                                  HTTPConnectionManager::kAnswerError,
                                  HTTPConnectionManager::kAnswerOutOfMemory,
                                  HTTPConnectionManager::kAnswerPause,
                                  1000};
  oRun.aResponses.resize(iRequests);
  for (Response& o : oRun.aResponses) {
    o.sHeader = oInput.Bytes(oInput.Byte());
    o.sBody = oInput.Bytes(oInput.Byte() * 16u + oInput.Byte());
    for (unsigned int i = 0, n = oInput.Byte() % 16; i < n; ++i) o.aSteps.push_back(oInput.Byte() * 8u);
    for (unsigned int i = 0, n = oInput.Byte() % 16; i < n; ++i) o.aAnswers.push_back(kAnswers[oInput.Byte() % 8]);
  }
  HTTPConnectionManager& oClient = *gClient;
  oClient.SetHTTPGetCallbackEx(&Get, nullptr, (data[0] & 0x80) != 0);
  oClient.SetHTTPPostCallbackEx(&Post, nullptr, (data[0] & 0x80) != 0);
  oClient.SetHTTPChannel(static_cast<short>(iChannels));
  for (unsigned int i = 0; i < iRequests; ++i) {
    String const sURL(("http://127.0.0.1/" + std::to_string(i)).c_str());
    String const sCookie(oRun.aResponses[i].sHeader.substr(0, 16).c_str());
    void* pIndex = reinterpret_cast<void*>(static_cast<std::uintptr_t>(i));
    if (data[1] & (1u << (i % 8))) {
      oClient.AddPostValue(String("k"), String("v&w=x"), 0);
      oClient.SendPostMessage(sURL, sCookie, &Receive, pIndex, nullptr, &Unpaused, pIndex, nullptr);
    } else {
      oClient.SendGetMessage(sURL, sCookie, &Receive, pIndex, nullptr, &Unpaused, pIndex, nullptr);
    }
  }
  for (int i = 0; i < kMaxFrames && (oClient.GetRequestInProgressCount() || oClient.GetRequestInQueueCount()); ++i) {
    oClient.RunOneFrame();
    oRun.iNow += 1000u * (1 + oInput.Byte());
  }
  // Nothing is left for the next input but the blocks the client keeps for its next requests.
  oClient.Reset(true);
  oClient.RunOneFrame();
  gRun = nullptr;
  return 0;
}
