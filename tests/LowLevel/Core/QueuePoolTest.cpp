#include <gtest/gtest.h>

#include "LowLevel/Core/Pool.h"
#include "LowLevel/Core/Queue.h"
#include "LowLevel/Core/String.h"
#include "LowLevel/Core/StringManager.h"
#include "Support/MemoryBaseline.h"

using namespace Veldra::EngineCore;
using Veldra::Testing::CounterDelta;

namespace {

class QueueTest : public Veldra::Testing::MemoryBaselineTest {};
class PoolTest : public Veldra::Testing::MemoryBaselineTest {};

TEST_F(QueueTest, WithoutBlockIsEmptyAndFull) {
  Queue<float> q;
  EXPECT_EQ(q.GetSize(), 0u);
  EXPECT_TRUE(q.IsEmpty());
  EXPECT_TRUE(q.IsFull());
  EXPECT_FALSE(q.PushBack(1.0f));
  EXPECT_EQ(q.GetFirst(), nullptr);
  q.PopFirst();
  q.Destroy();
  Memory::FailAllocations(1);
  EXPECT_FALSE(q.Create(4));
  Memory::FailAllocations(0);
  EXPECT_EQ(q.GetSize(), 0u) << "a failed Create leaves the queue without block";
  EXPECT_FALSE(q.PushBack(1.0f));
  EXPECT_TRUE(q.Create(0));
  EXPECT_TRUE(q.IsFull());
}

TEST_F(QueueTest, RingWrapsAround) {
  Queue<char> q;
  ASSERT_TRUE(q.Create(3));
  EXPECT_TRUE(q.PushBack('a'));
  EXPECT_TRUE(q.PushBack('b'));
  EXPECT_TRUE(q.PushBack('c'));
  EXPECT_FALSE(q.PushBack('x'));
  EXPECT_FALSE(q.Create(5)) << "a queue with a block keeps it";
  q.PopFirst();
  EXPECT_TRUE(q.PushBack('d'));
  EXPECT_EQ(*q.GetAt(0), 'b');
  EXPECT_EQ(*q.GetAt(1), 'c');
  EXPECT_EQ(*q.GetAt(2), 'd');
  EXPECT_EQ(q.GetAt(3), nullptr);
  q.PopFirst();
  q.PopFirst();
  q.PopFirst();
  EXPECT_EQ(q.GetAt(0), nullptr);
  EXPECT_TRUE(q.PushBack('e'));  // iFirst was not reset: goes to the slot after the last popped
  EXPECT_EQ(*q.GetFirst(), 'e');

  CounterDelta delta;
  q.Destroy();
  EXPECT_EQ(delta.Count(), -1);
  EXPECT_EQ(delta.Size(), -(3 + 4));
}

TEST_F(QueueTest, StringSlotsAreLiveAndReleasedOnce) {
  Queue<String> q;
  ASSERT_TRUE(q.Create(4));
  for (char const* s : {"one", "two", "three", "four"}) q.PushBack(String(s));
  q.PopFirst();
  q.PopFirst();
  q.PushBack(String("five"));
  q.PushBack(String("six"));  // the live range now wraps: slots 2, 3, 0, 1
  EXPECT_STREQ(q.GetAt(0)->GetBuffer(), "three");
  EXPECT_STREQ(q.GetAt(3)->GetBuffer(), "six");
  // A popped slot gives its buffer back at once, and Empty gives back exactly the live elements' buffers,
  // across the wrap (slots 3, 0, 1 here).
  StringManager& m = StringManager::oTheStringManager;
  unsigned int used = m.GetPoolUsedCount(16);
  q.PopFirst();
  EXPECT_EQ(m.GetPoolUsedCount(16), used - 1);
  q.Empty();
  EXPECT_EQ(m.GetPoolUsedCount(16), used - 4);
  EXPECT_TRUE(q.IsEmpty());
  EXPECT_TRUE(q.PushBack(String("seven")));
  EXPECT_STREQ(q.GetFirst()->GetBuffer(), "seven");
  // Destroy releases what slots still hold; the baseline check proves each buffer went back once.
}

struct Node {
  static inline int sConstructed = 0;
  static inline int sDestroyed = 0;
  static inline int sRefused = 0;  // children the pool would not take back: their owner would free them from the heap
  static inline Pool<Node>* sPool = nullptr;
  Node() : pChild(nullptr), iValue(0) { ++sConstructed; }
  // Releasing a node releases its child through the same pool, as scene objects release their
  // sub-objects while they are destroyed.
  ~Node() {
    ++sDestroyed;
    if (pChild && sPool && !sPool->Delete(pChild)) ++sRefused;
  }
  Node* pChild;
  int iValue;
};

TEST_F(PoolTest, HandsOutInAddressOrderAndReusesLastFreed) {
  Pool<StringManager::MemoryBlock16, kMemoryCategoryStrings> pool;
  EXPECT_TRUE(pool.IsFull());
  EXPECT_EQ(pool.New(), nullptr);
  EXPECT_FALSE(pool.Create(0));
  Memory::FailAllocations(1);
  EXPECT_FALSE(pool.Create(3));
  Memory::FailAllocations(0);
  EXPECT_EQ(pool.GetSize(), 0u) << "a failed Create leaves the pool without block";
  EXPECT_EQ(pool.New(), nullptr);
  ASSERT_TRUE(pool.Create(3));
  auto* n0 = pool.New();
  auto* n1 = pool.New();
  auto* n2 = pool.New();
  EXPECT_LT(n0, n1);
  EXPECT_LT(n1, n2);
  EXPECT_EQ(pool.New(), nullptr);
  EXPECT_TRUE(pool.IsFull());
  EXPECT_EQ(pool.GetFirst(), n2);
  EXPECT_EQ(pool.GetNext(n2), n1);
  EXPECT_EQ(pool.GetNext(n1), n0);
  EXPECT_EQ(pool.GetNext(n0), nullptr);

  EXPECT_TRUE(pool.Delete(n1));
  EXPECT_EQ(pool.New(), n1);
  EXPECT_EQ(pool.GetFirst(), n1);
  EXPECT_EQ(pool.GetNext(n1), n2);
  EXPECT_EQ(pool.GetNext(n2), n0);
  EXPECT_EQ(pool.GetCount(), 3u);
}

TEST_F(PoolTest, DeleteRefusesWhatItDidNotHandOut) {
  Pool<StringManager::MemoryBlock32, kMemoryCategoryStrings> pool;
  ASSERT_TRUE(pool.Create(4));
  auto* a = pool.New();
  auto* b = pool.New();
  StringManager::MemoryBlock32 outside;
  EXPECT_FALSE(pool.Delete(&outside));
  EXPECT_FALSE(pool.Delete(reinterpret_cast<StringManager::MemoryBlock32*>(reinterpret_cast<char*>(a) + 8)))
      << "an address inside a node but not at its item";
  EXPECT_TRUE(pool.Delete(a));
  EXPECT_FALSE(pool.Delete(a)) << "already free";
  EXPECT_TRUE(pool.Contains(a)) << "inside the block while another node is in use";
  EXPECT_EQ(pool.GetNext(a), nullptr) << "a free item's links lead into the free list, not to items in use";
  EXPECT_EQ(pool.GetCount(), 1u);
  EXPECT_TRUE(pool.Delete(b));
  EXPECT_FALSE(pool.Contains(b));
  EXPECT_FALSE(pool.Delete(b)) << "nothing in use";
}

TEST_F(PoolTest, ConstructedItemsAndReentrantDeletion) {
  Node::sConstructed = Node::sDestroyed = 0;
  {
    Pool<Node> pool;
    Node::sPool = &pool;
    ASSERT_TRUE(pool.Create(8));
    EXPECT_EQ(Node::sConstructed, 8) << "every node's item is constructed with the block";
    Node* parent = pool.New();
    Node* child = pool.New();
    Node* grandchild = pool.New();
    Node* other = pool.New();
    parent->pChild = child;
    child->pChild = grandchild;
    parent->iValue = 5;
    EXPECT_TRUE(pool.Delete(parent));
    EXPECT_EQ(pool.GetCount(), 1u);
    EXPECT_EQ(pool.GetFirst(), other);
    EXPECT_EQ(pool.GetNext(other), nullptr);
    EXPECT_EQ(Node::sDestroyed, 3);
    Node* again = pool.New();
    EXPECT_EQ(again->iValue, 0) << "a deleted slot holds a fresh item at once";
    EXPECT_EQ(again->pChild, nullptr);
    pool.Destroy();
    EXPECT_EQ(pool.GetCount(), 0u);
    EXPECT_EQ(Node::sConstructed, 8 + 3);
    EXPECT_EQ(Node::sDestroyed, Node::sConstructed);
    Node::sPool = nullptr;
  }
  EXPECT_EQ(Node::sDestroyed, Node::sConstructed);
}

// Destroying the pool with parents still in use: each parent's destructor hands its child back,
// whether the child lies after it in the block (not yet destroyed) or before it (already destroyed),
// and every item is destroyed exactly once.
TEST_F(PoolTest, DestroyLetsADestructorDeleteOtherItemsOfThePool) {
  Node::sConstructed = Node::sDestroyed = Node::sRefused = 0;
  Pool<Node> pool;
  Node::sPool = &pool;
  ASSERT_TRUE(pool.Create(4));
  Node* n[4];
  for (Node*& p : n) p = pool.New();
  n[0]->pChild = n[1];  // the child after its parent
  n[3]->pChild = n[2];  // the child before its parent
  pool.Destroy();
  EXPECT_EQ(Node::sRefused, 0);
  EXPECT_EQ(pool.GetCount(), 0u);
  EXPECT_EQ(pool.GetFirst(), nullptr);
  EXPECT_EQ(Node::sConstructed, 4);
  EXPECT_EQ(Node::sDestroyed, 4);
  Node::sPool = nullptr;
}

}  // namespace
