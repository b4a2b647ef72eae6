#pragma once
// IPv4 sockets for the HTTP and QBIN clients: name resolution, TCP streams with a connect bounded in
// time and sends and reads that never wait, and the raw ICMP socket of the LAN search's echo. A peer
// that has gone away makes a send fail instead of raising SIGPIPE.

#include <cstdint>

namespace Veldra::Platform {

class Socket {
public:
  static constexpr int kInvalid = -1;
  // What SendSome and ReceiveSome answer when they fail for good (a would-block answers 0).
  static constexpr int kError = -1;

  // A dotted IPv4 address or a name looked up (its first IPv4 address), in network byte order. False
  // for an empty or unknown name.
  static bool ResolveIPv4(char const* pName, std::uint32_t& iAddress);
  // Every IPv4 address of a dotted address or a name looked up, in the resolver's order and network
  // byte order, at most iMost of them: the count, 0 for an empty or unknown name.
  static unsigned int ResolveAllIPv4(char const* pName, std::uint32_t* aAddresses, unsigned int iMost);
  // This machine's host name, cut to iSize - 1 characters; false when it cannot be read.
  static bool GetHostName(char* pName, unsigned int iSize);
  // A TCP socket connected to the address and port (network byte order address, host order port),
  // given up after iTimeoutMs; kInvalid when refused, unreachable or too slow. The socket does not
  // block afterwards.
  static int ConnectTCP(std::uint32_t iAddress, std::uint16_t iPort, unsigned int iTimeoutMs, bool bNoDelay);
  // One send of up to iCount bytes: the count sent, 0 when the socket cannot take any now, kError.
  static int SendSome(int iSocket, void const* pData, unsigned int iCount);
  // The bytes waiting to be read; 0 when none or on an error.
  static unsigned int BytesWaiting(int iSocket);
  // One read of up to iCount bytes: the count read, 0 when nothing has arrived, kError for an error;
  // bClosed is set when the peer has closed its side.
  static int ReceiveSome(int iSocket, void* pData, unsigned int iCount, bool& bClosed);
  // What Poll reports of each socket, one bit each.
  enum Readiness : unsigned int { kReadable = 1, kWritable = 2, kFailed = 4 };
  // Waits up to iTimeoutUs microseconds for any of the sockets to be ready and fills aReady with
  // their Readiness bits (0 for a socket below 0): the count of ready sockets, 0 when none is. aWanted
  // gives each socket's kReadable and kWritable bits to wait for; null waits for both on every one.
  // Any count of sockets is waited on; a socket whose peer has closed or reset is kReadable (its
  // read tells which), one in error kFailed too.
  static unsigned int Poll(int const* aSockets, unsigned int iCount, unsigned int* aReady, unsigned int iTimeoutUs,
                           unsigned int const* aWanted = nullptr);
  // Waits up to iTimeoutUs microseconds for bytes (or a close) on any of the sockets (those below 0
  // are left out); whether one is readable.
  static bool WaitAnyReadable(int const* aSockets, unsigned int iCount, unsigned int iTimeoutUs);
  // A descriptor that Poll and WaitAnyReadable can wait on beside sockets, readable from WakeUp (on
  // any thread) until ClearWakeUp: it lets another thread end a wait at once. kInvalid on failure.
  static int OpenWakeUp();
  static void WakeUp(int iWakeUp);
  static void ClearWakeUp(int iWakeUp);
  static void CloseWakeUp(int& iWakeUp);
  // The most descriptors the process may hold open (its soft RLIMIT_NOFILE, 0xFFFFFFFF when
  // unlimited): sockets, files and the wake-ups together. An accept past it fails.
  static unsigned int GetOpenFileLimit();
  // Whether the peer has closed its side and nothing is left to read (never waits).
  static bool IsPeerClosed(int iSocket);
  // Whether bytes (or the peer's close) can be read within iTimeoutMs.
  static bool WaitReadable(int iSocket, unsigned int iTimeoutMs);
  // A listening socket's steps, each false on failure with the reason in LastError: a TCP socket that
  // does not block (kInvalid), the address made reusable, bound to every local address on the port,
  // listening.
  static int OpenTCP(bool bNoDelay);
  static bool SetReuseAddress(int iSocket);
  static bool BindAnyAddress(int iSocket, std::uint16_t iPort);
  static bool Listen(int iSocket, int iBacklog);
  // A connection waiting on a listening socket, made non-blocking with TCP_NODELAY; kInvalid when none,
  // kNoRoom when the process (GetOpenFileLimit) or the system holds all the descriptors it may: the
  // connection still waits, and the listener stays readable until it is taken.
  static constexpr int kNoRoom = -2;
  static int Accept(int iListener);
  // The IPv4 address (network byte order) of a connected socket's peer; false for another family or
  // a socket that is not connected.
  static bool GetPeerIPv4(int iSocket, std::uint32_t& iAddress);
  // The dotted address of the first IPv4 interface that is up and not loop-back; "127.0.0.1" when
  // there is none. At most 15 characters and the terminator are written.
  static void GetLocalIPv4(char (&aText)[16]);
  // A raw ICMP socket that does not block and whose packets carry their own IPv4 header; kInvalid
  // without the right to send raw packets (CAP_NET_RAW) or when the header option is refused.
  static int OpenRawICMP();
  // One datagram to the address (network byte order): the count sent, 0 when the socket cannot take
  // it now, kError.
  static int SendTo(int iSocket, void const* pData, unsigned int iCount, std::uint32_t iAddress);

  // The system's code of the last failed socket call on this thread.
  static int LastError();
  // Shuts the socket down both ways and closes it; iSocket becomes kInvalid.
  static void Close(int& iSocket);
};

}  // namespace Veldra::Platform
