/*
 * Drives the ranked sequence and a std::vector through the same random inserts, comparing one
 * entry after each and the whole content at the end, then checks which indexes raise EListError.
 */
#include "model/tools/ranked_sequence.h"

#include <gtest/gtest.h>

#include <random>

#include "platform/exception.h"

namespace ulmar::test {
namespace {

// Stand-ins for elements: only the addresses are kept and compared.
TElement* Fake(int i) { return reinterpret_cast<TElement*>(static_cast<uintptr_t>(i + 1) * 8); }

// Inserts at the front, the back and in between give what a plain array gives.
TEST(RankedSequence, ReadsAndInsertsAsAPlainArray) {
  for (uint32_t seed : {1u, 2u, 3u}) {
    std::mt19937 random(seed);
    TRankedSequence sequence;
    std::vector<TElement*> model;
    for (int i = 0; i < 2000; ++i) {
      const int shape = static_cast<int>(random() % 4);
      const int size = static_cast<int>(model.size());
      // One draw in four goes to the front, one to the back and the rest to 0 .. size; the + 1
      // allows the end and keeps the modulus above zero for an empty list.
      const int at = shape == 0 ? 0 : shape == 1 ? size : static_cast<int>(random() % (size + 1));
      sequence.Insert(at, Fake(i));
      model.insert(model.begin() + at, Fake(i));
      const int probe = static_cast<int>(random() % model.size());
      ASSERT_EQ(sequence.At(probe), model[probe]) << seed << " " << i;
    }
    EXPECT_EQ(sequence.Size(), 2000);
    EXPECT_EQ(sequence.Elements(), model) << seed;
    sequence.Clear();
    EXPECT_EQ(sequence.Size(), 0);
    EXPECT_TRUE(sequence.Elements().empty());
  }
}

TEST(RankedSequence, IndexesOutsideRaiseTheListError) {
  TRankedSequence sequence;
  EXPECT_THROW(sequence.At(0), EListError);
  // An insert may go at the current size, as the next one at 0 does, but not beyond it.
  EXPECT_THROW(sequence.Insert(1, Fake(0)), EListError);
  sequence.Insert(0, Fake(0));
  EXPECT_THROW(sequence.At(1), EListError);
  EXPECT_THROW(sequence.At(-1), EListError);
  EXPECT_EQ(sequence.At(0), Fake(0));
}

}  // namespace
}  // namespace ulmar::test
