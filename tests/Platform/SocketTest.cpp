#include "Platform/Socket.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <thread>
#include <vector>

namespace Veldra::Platform {
namespace {

TEST(SocketTest, PollWaitsOnlyForWhatEachSocketWants) {
  int aPair[2];
  ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, aPair), 0);
  unsigned int aReady[1] = {0};
  unsigned int const aReadOnly[1] = {Socket::kReadable};
  // Nothing to read: a socket that could take bytes does not end a wait for input.
  EXPECT_EQ(Socket::Poll(&aPair[0], 1, aReady, 1000, aReadOnly), 0u);
  EXPECT_EQ(aReady[0], 0u);
  EXPECT_EQ(Socket::Poll(&aPair[0], 1, aReady, 1000), 1u);
  EXPECT_EQ(aReady[0], unsigned(Socket::kWritable));
  ASSERT_EQ(send(aPair[1], "x", 1, MSG_NOSIGNAL), 1);
  EXPECT_EQ(Socket::Poll(&aPair[0], 1, aReady, 1000, aReadOnly), 1u);
  EXPECT_EQ(aReady[0], unsigned(Socket::kReadable));
  close(aPair[0]);
  close(aPair[1]);
}

TEST(SocketTest, PollAndWaitAnyReadableSeeEverySocketHoweverMany) {
  // Far more than any fixed table of a few dozen: only the last one becomes readable.
  constexpr unsigned int kCount = 300;
  std::vector<int> aOurs(kCount), aTheirs(kCount);
  for (unsigned int i = 0; i < kCount; ++i) {
    int aPair[2];
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, aPair), 0);
    aOurs[i] = aPair[0];
    aTheirs[i] = aPair[1];
  }
  std::vector<unsigned int> aReady(kCount, 0), aWanted(kCount, Socket::kReadable);
  EXPECT_FALSE(Socket::WaitAnyReadable(aOurs.data(), kCount, 1000));
  ASSERT_EQ(send(aTheirs[kCount - 1], "x", 1, MSG_NOSIGNAL), 1);
  EXPECT_TRUE(Socket::WaitAnyReadable(aOurs.data(), kCount, 1000000));
  EXPECT_EQ(Socket::Poll(aOurs.data(), kCount, aReady.data(), 1000000, aWanted.data()), 1u);
  EXPECT_EQ(aReady[kCount - 1], unsigned(Socket::kReadable));
  // A peer that closed makes its socket readable, so that the read finds the end.
  close(aTheirs[0]);
  aTheirs[0] = -1;
  EXPECT_EQ(Socket::Poll(aOurs.data(), kCount, aReady.data(), 1000000, aWanted.data()), 2u);
  EXPECT_EQ(aReady[0], unsigned(Socket::kReadable));
  for (unsigned int i = 0; i < kCount; ++i) {
    close(aOurs[i]);
    if (aTheirs[i] >= 0) close(aTheirs[i]);
  }
}

TEST(SocketTest, AWakeUpEndsAWaitUntilItIsCleared) {
  int iWakeUp = Socket::OpenWakeUp();
  ASSERT_GE(iWakeUp, 0);
  EXPECT_FALSE(Socket::WaitAnyReadable(&iWakeUp, 1, 1000));
  std::thread oWaker([&] { Socket::WakeUp(iWakeUp); });
  EXPECT_TRUE(Socket::WaitAnyReadable(&iWakeUp, 1, 10000000));
  oWaker.join();
  // Woken twice, cleared once: the next wait sleeps again.
  Socket::WakeUp(iWakeUp);
  Socket::ClearWakeUp(iWakeUp);
  EXPECT_FALSE(Socket::WaitAnyReadable(&iWakeUp, 1, 1000));
  Socket::CloseWakeUp(iWakeUp);
  EXPECT_EQ(iWakeUp, Socket::kInvalid);
  EXPECT_GT(Socket::GetOpenFileLimit(), 3u);
}

TEST(SocketTest, AnAcceptedSocketTellsItsPeersAddress) {
  int iListener = Socket::OpenTCP(false);
  ASSERT_GE(iListener, 0);
  ASSERT_TRUE(Socket::BindAnyAddress(iListener, 0) && Socket::Listen(iListener, 1));
  sockaddr_in oAddress{};
  socklen_t iSize = sizeof(oAddress);
  ASSERT_EQ(getsockname(iListener, reinterpret_cast<sockaddr*>(&oAddress), &iSize), 0);
  // The peer speaks from another loop-back address than the one it reaches.
  int iPeer = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in oFrom{};
  oFrom.sin_family = AF_INET;
  oFrom.sin_addr.s_addr = inet_addr("127.0.0.2");
  ASSERT_EQ(bind(iPeer, reinterpret_cast<sockaddr*>(&oFrom), sizeof(oFrom)), 0);
  oAddress.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(connect(iPeer, reinterpret_cast<sockaddr*>(&oAddress), sizeof(oAddress)), 0);
  ASSERT_TRUE(Socket::WaitReadable(iListener, 5000));
  int iAccepted = Socket::Accept(iListener);
  ASSERT_GE(iAccepted, 0);
  std::uint32_t iFound = 0;
  EXPECT_TRUE(Socket::GetPeerIPv4(iAccepted, iFound));
  EXPECT_EQ(iFound, inet_addr("127.0.0.2"));
  // Neither a socket of another family nor none has one.
  int aPair[2];
  ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, aPair), 0);
  EXPECT_FALSE(Socket::GetPeerIPv4(aPair[0], iFound));
  EXPECT_FALSE(Socket::GetPeerIPv4(Socket::kInvalid, iFound));
  for (int* p : {&iAccepted, &iPeer, &iListener, &aPair[0], &aPair[1]}) Socket::Close(*p);
}

}  // namespace
}  // namespace Veldra::Platform
