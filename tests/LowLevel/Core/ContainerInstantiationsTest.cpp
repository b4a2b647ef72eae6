// The container instantiations over built-in and shared types that the engine stores, made in full
// here so that every member of each compiles and links for its element, key and value type.

#include <gtest/gtest.h>

#include "LowLevel/Core/Array.h"
#include "LowLevel/Core/HashTable.h"
#include "LowLevel/Core/IntegerHashTable.h"
#include "LowLevel/Core/Matrix44.h"
#include "LowLevel/Core/PointerHashTable.h"
#include "LowLevel/Core/Pool.h"
#include "LowLevel/Core/Queue.h"
#include "LowLevel/Core/StringHashTable.h"
#include "LowLevel/Core/StringManager.h"
#include "LowLevel/Core/Vector2.h"
#include "LowLevel/Core/Vector3.h"
#include "Support/MemoryBaseline.h"

namespace Veldra::EngineCore {

// An explicit instantiation must stand in a namespace that encloses its template, hence the
// namespace around this list. Each pair of element type and number is a type of its own, so
// Array<int, 0> does not cover Array<int, 13>, and the same pair may not be listed twice.
template class Array<unsigned int, 0>;
template class Array<unsigned int, 11>;
template class Array<unsigned int, 12>;
template class Array<unsigned int, 13>;
template class Array<unsigned int, 16>;
template class Array<unsigned int, 20>;
template class Array<unsigned int, 22>;
template class Array<unsigned char, 0>;
template class Array<unsigned char, 22>;
template class Array<signed char, 0>;
template class Array<short int, 0>;
template class Array<unsigned short int, 0>;
template class Array<int, 0>;
template class Array<int, 13>;
template class Array<float, 0>;
template class Array<float, 22>;
template class Array<unsigned long long, 0>;
template class Array<Vector3, 0>;
template class Array<Vector3, 13>;
template class Array<Vector2, 22>;
template class Array<Matrix44 const*, 0>;
template class Array<String, 0>;
template class Array<String, 11>;
template class Array<void*, 0>;
// Instantiating a class in full leaves out members inherited from a base class, so a general table
// and a more special one each need a line.
template class HashTable<String, String, 11>;
template class StringHashTable<String, 11>;
template class HashTable<String, unsigned int, 0>;
template class StringHashTable<unsigned int, 0>;
template class StringHashTable<void*, 0>;
template class HashTable<unsigned int, unsigned int, 0>;
template class IntegerHashTable<unsigned int, 0>;
template class IntegerHashTable<unsigned char, 0>;
template class IntegerHashTable<String, 0>;
// Here the value type is itself a table, the shape that the test below fills.
template class IntegerHashTable<IntegerHashTable<String, 0>, 0>;
template class HashTable<unsigned long long, signed char, 0>;
template class IntegerHashTable64<signed char, 0>;
template class PointerHashTable<String, 0>;
template class PointerHashTable<unsigned int, 0>;
template class Queue<float>;
template class Queue<String>;
template class Pool<StringManager::MemoryBlock16, 21>;
template class Pool<StringManager::MemoryBlock32, 21>;
template class Pool<StringManager::MemoryBlock64, 21>;

}  // namespace Veldra::EngineCore

namespace {

using namespace Veldra::EngineCore;

class ContainerInstantiationsTest : public Veldra::Testing::MemoryBaselineTest {};

// Follows one text through a nested table, an assignment into an array element and a removal that
// shifts that element.
TEST_F(ContainerInstantiationsTest, MapArraysReportTheMapsCount) {
  IntegerHashTable<IntegerHashTable<String, 0>, 0> localized;
  EXPECT_TRUE(localized.AddEmpty(3));
  EXPECT_EQ(localized.GetKeys().GetCount(), 1u);
  EXPECT_EQ(localized.GetValues().GetCount(), 1u);
  // Get gives a pointer to the stored inner table, so this Add changes the value held under key 3,
  // which the assignment below reads again.
  localized.Get(3)->Add(1, String("one"));

  Array<IntegerHashTable<String, 0>, 0> tables;
  tables.AddEmpty(2, true);
  tables[1] = *localized.Get(3);
  // Removing the first element moves the filled table from index 1 to index 0, and its text must
  // survive the move.
  tables.RemoveAt(0, 1);
  EXPECT_STREQ(tables[0].Get(1)->GetBuffer(), "one");
}

}  // namespace
