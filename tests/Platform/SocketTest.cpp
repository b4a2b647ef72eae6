#include "Platform/Socket.h"

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <unistd.h>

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

}  // namespace
}  // namespace Veldra::Platform
