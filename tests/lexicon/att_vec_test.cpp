/*
 * Tests the attribute vector AttVec against the fixture's attribute type, covering reading from
 * parsed text, single-attribute access, unification, comparison, generalisation, subtraction,
 * copies with counted shared values, the packed binary form and printing, along with the
 * copy-on-write bit set LBitSet. Most tests build vectors from text through the fixture and check
 * the printed text, which follows the type's attribute order rather than the order of the input. A
 * second group checks that the vector's own handling of plain values gives the same answers as
 * each interpreter's unify_val and compare. Several tests grow the type with add() partway
 * through, to check that vectors made earlier stay usable and that shared-value bookkeeping
 * reaches past the first 32-bit word.
 */
#include "lexicon/attributes/att_vec.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "att_fixture.h"
#include "lexicon/attributes/att_list.h"
#include "lexicon/attributes/byte_cursor.h"
#include "shell/support/str_bufs.h"

namespace velmo {
namespace {

using ::testing::internal::CaptureStderr;
using ::testing::internal::GetCapturedStderr;
using testing::AttTypeFixture;

using AttVecTest = AttTypeFixture;

// ---- Construction and reading

TEST_F(AttVecTest, VectorWithoutTypeIsUnusable) {
  // Capture has to start before the constructor, because the warning is printed when a vector is
  // made with a null type.
  CaptureStderr();
  AttVec v(nullptr);
  EXPECT_EQ(GetCapturedStderr(), "Creating AttVec with nil Interpreter\n");
  EXPECT_FALSE(v.usable());
  EXPECT_EQ(v.text(), "()");
  // With no type, set leaves the vector unchanged, and the next line confirms that index 0 stays
  // undefined.
  v.set(0, 1);  // ignored, not a crash
  EXPECT_FALSE(v.defined(0));
}

TEST_F(AttVecTest, UnknownAttributeIsSkipped) {
  CaptureStderr();
  // The unknown attribute is dropped and reading goes on, so (cat n) after it still appears.
  EXPECT_EQ(text_of("(+sg (plu +) (cat n))"), "(+sg (cat n))");
  EXPECT_EQ(GetCapturedStderr(), "Unknown attribute plu\n");
}

TEST_F(AttVecTest, EmptyElementStopsReading) {
  CaptureStderr();
  // Reading stops at the empty element: +sg before it is kept and (cat n) after it is lost. Each
  // text prints the message once, so stderr holds two copies.
  EXPECT_EQ(text_of("(+sg () (cat n))"), "(+sg)");
  EXPECT_EQ(text_of("(((cat n)) (cat v))"), "()");
  EXPECT_EQ(GetCapturedStderr(), "() is used as attribute name.\n() is used as attribute name.\n");
}

TEST_F(AttVecTest, ReadingLeavesTheTextIntact) {
  // The same parsed list is read twice, to show that reading neither consumes nor reorders it.
  IRSlist& text = texts.parse("((cat n) (per 3))");
  AttVec a(type.get(), text);
  AttVec b(type.get(), text);
  EXPECT_EQ(text.text(), "((cat n) (per 3))");
  // Output follows the type's attribute order, per before cat, not the order of the text.
  EXPECT_EQ(b.text(), "((per 3) (cat n))");
}

TEST_F(AttVecTest, SingleAttributeAccess) {
  auto v = vec("((cat v) -sg)");
  const int cat = index("cat");
  EXPECT_TRUE(v->defined(cat));
  // The stored word for cat v is 2.
  EXPECT_EQ(v->get(cat), 2u);
  EXPECT_EQ(v->str_val(cat), "v");
  // An undefined attribute gives an empty string.
  EXPECT_EQ(v->str_val(index("per")), "");
  EXPECT_STREQ(v->att_name(cat), "cat");
  // The count is 2 because -sg is defined even though its value is false.
  EXPECT_EQ(v->defined_count(), 2u);
  v->remove(cat);
  EXPECT_FALSE(v->defined(cat));
  // After remove, get reads 0.
  EXPECT_EQ(v->get(cat), 0u);
  v->clear();
  EXPECT_TRUE(v->empty());
  // clear drops every value but keeps the type, so the vector stays usable.
  EXPECT_TRUE(v->usable());
}

// Indices outside the type are never defined, below it or past it, and
// those past the first word of the bit sets are read from their own word.
TEST_F(AttVecTest, DefinedOutsideTheTypeIsFalse) {
  auto v = vec("(+sg (cat n))");
  // Negative indices, including ones far below zero, give false rather than reading some other
  // word.
  EXPECT_FALSE(v->defined(-1));
  EXPECT_FALSE(v->defined(-33));
  EXPECT_FALSE(v->defined(type->count()));
  EXPECT_FALSE(v->defined(type->count() + 40));
  // binary_value past the type's count is false as well.
  EXPECT_FALSE(v->binary_value(type->count() + 1));
  EXPECT_TRUE(v->defined(index("sg")));
  EXPECT_TRUE(v->binary_value(index("sg")));
  // Forty more binary attributes push indices past 31, so w33 to w35 fall beyond the first 32-bit
  // word.
  for (int i = 0; i < 40; ++i) {
    char name[8];
    std::snprintf(name, sizeof name, "w%d", i);
    add(std::make_unique<BinAtt>(name));
  }
  auto wide = vec("(+w35 -w33 (cat v))");
  EXPECT_TRUE(wide->defined(index("w35")));
  EXPECT_TRUE(wide->binary_value(index("w35")));
  EXPECT_TRUE(wide->defined(index("w33")));
  EXPECT_FALSE(wide->binary_value(index("w33")));
  // w34 sits between two defined bits and stays undefined.
  EXPECT_FALSE(wide->defined(index("w34")));
  EXPECT_FALSE(wide->defined(-1));
}

// ---- Unification

TEST_F(AttVecTest, UnifyAddsMissingAttributes) {
  auto v = vec("(+sg)");
  // unify adds per and cat, which v lacks, and returns true.
  EXPECT_TRUE(v->unify(*vec("((per 3) (cat n))")));
  EXPECT_EQ(v->text(), "(+sg (per 3) (cat n))");
  // The clash on sg makes the check fail.
  EXPECT_FALSE(v->unifiable(*vec("(-sg)")));
  EXPECT_TRUE(v->unifiable(*vec("(+sg (cat n))")));
}

TEST_F(AttVecTest, FailedUnificationKeepsEarlierChanges) {
  auto v = vec("((n 1))");
  // sg and per are unified before n fails, agr after it is not reached;
  // there is no rollback.
  EXPECT_FALSE(v->unify(*vec("(+sg (per 3) (n 2) (agr (+sg)))")));
  // n keeps 1 although unify returned false, while sg and per stay added.
  EXPECT_EQ(v->text(), "(+sg (per 3) (n 1))");
}

TEST_F(AttVecTest, UnifiableChangesNothing) {
  auto v = vec("((x a b))");
  // (x a b) and (x b c) share b, so the check passes, and the next line shows that v's text is
  // untouched.
  EXPECT_TRUE(v->unifiable(*vec("((x b c) +sg)")));
  EXPECT_EQ(v->text(), "((x a b))");
}

TEST_F(AttVecTest, MaskRestrictsUnification) {
  // The mask holds cat alone, so sg is neither compared nor copied.
  LBitSet mask = type->make_att_set({"cat"});
  auto v = vec("(+sg)");
  // The clash on sg is ignored and only cat is added.
  EXPECT_TRUE(v->unify(*vec("(-sg (cat n))"), &mask));
  EXPECT_EQ(v->text(), "(+sg (cat n))");
  EXPECT_TRUE(v->unifiable(*vec("(-sg)"), &mask));
}

TEST_F(AttVecTest, MergeVisitsEveryAttribute) {
  auto v = vec("((n 1))");
  // Unlike unify, merge does not stop at the clash on n: n keeps 1, and sg and cat are still
  // added.
  v->merge(*vec("(+sg (n 2) (cat v))"));
  EXPECT_EQ(v->text(), "(+sg (cat v) (n 1))");
}

TEST_F(AttVecTest, OverwriteReplacesValues) {
  auto v = vec("(+sg (n 1) (agr ((per 1) (cat n))))");
  // sg and n come from the other side; inside agr, per is replaced while cat, which the other
  // lacks, is kept.
  v->overwrite(*vec("(-sg (n 2) (agr ((per 2))))"));
  EXPECT_EQ(v->text(), "(-sg (n 2) (agr ((per 2) (cat n))))");
}

TEST_F(AttVecTest, OverwriteOfListsAppendsExtraElements) {
  auto v = vec("((args ((cat n))))");
  // The other args list is longer: its first element replaces the existing one and its second is
  // appended.
  v->overwrite(*vec("((args ((cat v)) (+sg)))"));
  EXPECT_EQ(v->text(), "((args ((cat v)) (+sg)))");
}

TEST_F(AttVecTest, NestedUnification) {
  auto v = vec("((agr (+sg)))");
  // Nested agr vectors unify recursively, giving +sg with per 3.
  EXPECT_TRUE(v->unify(*vec("((agr ((per 3))))")));
  EXPECT_EQ(v->text(), "((agr (+sg (per 3))))");
  EXPECT_FALSE(v->unifiable(*vec("((agr (-sg)))")));
  // A vector marked ~agr does not unify with one holding an agr value, in either direction.
  EXPECT_FALSE(v->unifiable(*vec("(~agr)")));
  EXPECT_FALSE(vec("(~agr)")->unifiable(*v));
}

// ---- Comparison

TEST_F(AttVecTest, ComparisonExamples) {
  // compare gives -1 when the left side is less specific, 1 when it is more specific, 2 when the
  // two are unordered and 0 when they are equal.
  EXPECT_EQ(vec("(+sg)")->compare(*vec("(+sg (per 3))")), -1);
  EXPECT_EQ(vec("(+sg (per 3))")->compare(*vec("(+sg)")), 1);
  EXPECT_EQ(vec("(+sg)")->compare(*vec("(-sg)")), 2);
  auto v = vec("(+sg (per 3) (cat n))");
  EXPECT_EQ(v->compare(*v), 0);
  // Disjoint attribute sets are unordered, giving 2.
  EXPECT_EQ(vec("(+sg)")->compare(*vec("((cat n))")), 2);
}

TEST_F(AttVecTest, ComparisonCombinesValueResults) {
  // Equal sets: the disjunction decides.
  EXPECT_EQ(vec("((num sg))")->compare(*vec("((num sg pl))")), 1);
  // Superset but a less specific value: unordered.
  EXPECT_EQ(vec("((num sg pl) +sg)")->compare(*vec("((num sg))")), 2);
  // A superset that also holds the more specific value points the same way, giving 1.
  EXPECT_EQ(vec("((num sg) +sg)")->compare(*vec("((num sg pl))")), 1);
}

TEST_F(AttVecTest, ComparisonWithMask) {
  LBitSet mask = type->make_att_set({"sg"});
  // Only sg is compared, and the clash on cat lies outside the mask.
  EXPECT_EQ(vec("(+sg (cat n))")->compare(*vec("(+sg (cat v))"), &mask), 0);
}

// Equality answers as a comparison giving 0, for ordered, unordered and
// masked pairs alike.
TEST_F(AttVecTest, EqualityIsAComparisonGivingZero) {
  const char* texts[] = {"(+sg)",
                         "(+sg (per 3))",
                         "(-sg)",
                         "((cat n))",
                         "(+sg (per 3) (cat n))",
                         "((num sg))",
                         "((num sg pl))",
                         "((num sg pl) +sg)",
                         "((num sg) +sg)",
                         "((agr (+sg (per 3))))",
                         "((agr (+sg (per 1))))",
                         "()"};
  // The mask covers sg and num, so masked pairs differ from unmasked ones wherever cat, per or agr
  // is involved.
  LBitSet mask = type->make_att_set({"sg", "num"});
  for (const char* a : texts)
    for (const char* b : texts) {
      auto left = vec(a);
      auto right = vec(b);
      // Every ordered pair is checked both unmasked and masked; the streamed texts name the
      // failing pair.
      EXPECT_EQ(left->equals(*right), left->compare(*right) == 0) << a << " " << b;
      EXPECT_EQ(left->equals(*right, &mask), left->compare(*right, &mask) == 0) << a << " " << b << " masked";
    }
  EXPECT_TRUE(vec("(+sg (cat n))")->equals(*vec("(+sg (cat n))")));
  EXPECT_FALSE(vec("(+sg (cat n))")->equals(*vec("(+sg (cat v))")));
  // Masked equality ignores the clash on cat.
  EXPECT_TRUE(vec("(+sg (cat n))")->equals(*vec("(+sg (cat v))"), &mask));
}

// ---- Generalisation and subtraction

TEST_F(AttVecTest, GeneralizationKeepsWhatBothAgreeOn) {
  auto v = vec("(+sg (per 3))");
  // per disagrees and is dropped, while sg agrees and stays.
  v->generalize(*vec("(+sg (per 1))"));
  EXPECT_EQ(v->text(), "(+sg)");
  auto w = vec("(+sg (cat n) (n 4))");
  // Attributes held by only one side are dropped, leaving cat.
  w->generalize(*vec("((cat n))"));
  EXPECT_EQ(w->text(), "((cat n))");
}

TEST_F(AttVecTest, GeneralizationOfNestedValues) {
  auto v = vec("((agr (+sg (per 3))) (stk ((cat n)) ((cat v))))");
  v->generalize(*vec("((agr (+sg (per 1))) (stk ((cat n) +sg)))"));
  // agr is generalised recursively to +sg, and stk keeps the common (cat n) element.
  EXPECT_EQ(v->text(), "((agr (+sg)) (stk ((cat n))))");
  auto l = vec("((args ((cat n)) ((cat v))))");
  l->generalize(*vec("((args ((cat n))))"));
  // With args of different lengths, nothing remains.
  EXPECT_EQ(l->text(), "()");
}

TEST_F(AttVecTest, SubtractionRemovesEqualValues) {
  auto v = vec("(+sg (per 3) (cat n))");
  // per differs and stays, while the equal sg and cat are removed.
  v->subtract(*vec("(+sg (per 1) (cat n))"));
  EXPECT_EQ(v->text(), "((per 3))");
  auto n = vec("((agr (+sg (per 3))) (args ((cat n))))");
  n->subtract(*vec("((agr (+sg)) (args ((cat n))))"));
  // agr is subtracted recursively, leaving per 3, and the equal args is removed entirely.
  EXPECT_EQ(n->text(), "((agr ((per 3))))");
}

TEST_F(AttVecTest, SubtractingAVectorFromItself) {
  auto v = vec("(+sg (per 3) (agr (+sg)) (args ((cat n))))");
  // The argument is the target itself, and every attribute is still removed.
  v->subtract(*v);
  EXPECT_TRUE(v->empty());
}

// ---- Copies and sharing

TEST_F(AttVecTest, CopyRestrictedToMask) {
  LBitSet mask = type->make_att_set({"cat", "agr"});
  auto source = vec("(+sg (cat n) (agr ((per 2))))");
  // The masked copy constructor takes only cat and agr, leaving sg out.
  AttVec copy(*source, &mask);
  EXPECT_EQ(copy.text(), "((cat n) (agr ((per 2))))");
}

TEST_F(AttVecTest, ChangingACopyNeverChangesTheOriginal) {
  auto original = vec("(+sg (agr ((per 3))) (args ((cat n))) (stk ((cat n))))");
  const std::string before = original->text();
  AttVec copy(*original);
  // This unify changes nested agr, args and stk values that the copy began by sharing with the
  // original, so they must be copied before being written.
  EXPECT_TRUE(copy.unify(*vec("((agr (+sg)) (args (-sg)) (stk ((cat n)) ((cat v))))")));
  // Setting sg to 0 prints as -sg.
  copy.set(index("sg"), 0);
  EXPECT_EQ(original->text(), before);
  EXPECT_EQ(copy.text(), "(-sg (agr (+sg (per 3))) (args (-sg (cat n))) (stk ((cat n)) ((cat v))))");
  AttVec second(*original);
  second.generalize(*vec("((agr ((per 1))))"));
  second.subtract(*vec("((args ((cat n))))"));
  // generalize and subtract on a second copy also leave the original as it was.
  EXPECT_EQ(original->text(), before);
}

TEST_F(AttVecTest, AssignmentSharesAndCopiesOnWrite) {
  auto original = vec("((agr ((per 3))))");
  AttVec other(type.get());
  other = *original;
  EXPECT_EQ(other.text(), "((agr ((per 3))))");
  // For a vector-valued attribute, get returns a word that the test reads as a pointer to the
  // nested vector.
  const auto* nested = reinterpret_cast<const AttVec*>(original->get(index("agr")));
  // After assignment, the original and other both hold the nested agr.
  EXPECT_EQ(nested->refs(), 2);
  other.overwrite(*vec("((agr ((per 1))))"));
  // overwrite gives other its own agr, so the shared one drops back to a single holder.
  EXPECT_EQ(nested->refs(), 1);
  EXPECT_EQ(original->text(), "((agr ((per 3))))");
}

TEST_F(AttVecTest, AssignmentOverAVectorKeepsTheCountsOfSharedValues) {
  auto first = vec("((agr ((per 3))) (args ((cat n))) (cat n))");
  auto second = vec("((agr ((per 1))) (stk ((cat v))) +sg)");
  const auto* agr1 = reinterpret_cast<const AttVec*>(first->get(index("agr")));
  const auto* agr2 = reinterpret_cast<const AttVec*>(second->get(index("agr")));
  const auto* args1 = reinterpret_cast<const AttList*>(first->get(index("args")));
  AttVec target(*second);
  // The copy shares second's agr instead of duplicating it.
  EXPECT_EQ(agr2->refs(), 2);
  target = *first;  // every shared value changes
  EXPECT_EQ(target.text(), first->text());
  // Assignment claims first's values and releases second's: agr1 and args1 rise to 2, and agr2
  // falls to 1.
  EXPECT_EQ(agr1->refs(), 2);
  EXPECT_EQ(agr2->refs(), 1);
  EXPECT_EQ(args1->refs(), 2);
  // stk, which came from second, is gone after the assignment.
  EXPECT_FALSE(target.defined(index("stk")));
  AttVec again(*first);
  EXPECT_EQ(agr1->refs(), 3);
  target = again;  // the same values: the counts stay
  EXPECT_EQ(agr1->refs(), 3);
  // The three holders are first, again and target.
  EXPECT_EQ(args1->refs(), 3);
  target.remove(index("args"));
  // After args was removed, assigning it back leaves its count at 3, so it is not claimed twice.
  target = *first;  // one value comes back
  EXPECT_EQ(args1->refs(), 3);
  target = *second;
  EXPECT_EQ(target.text(), second->text());
  EXPECT_EQ(agr1->refs(), 2);
  // Moving target back to second drops agr1 and args1 to 2 and lifts agr2 to 2.
  EXPECT_EQ(args1->refs(), 2);
  EXPECT_EQ(agr2->refs(), 2);
  // A vector made before the type grew is copied into a new block.
  AttVec old_layout(*first);
  add(std::make_unique<BinAtt>("late"));
  old_layout = *second;
  EXPECT_EQ(old_layout.text(), second->text());
  // agr2 is now held by second, target and old_layout.
  EXPECT_EQ(agr2->refs(), 3);
}

// A copy between vectors that hold no shared value copies the block
// alone; one held on either side still has its count kept.
TEST_F(AttVecTest, AssignmentKeepsTheCountOfASharedValueOnEitherSide) {
  auto plain = vec("((cat n) (num sg))");
  auto other_plain = vec("((cat v) +sg)");
  auto shared = vec("((agr ((per 3))) (cat n))");
  const auto* agr = reinterpret_cast<const AttVec*>(shared->get(index("agr")));
  AttVec target(*plain);
  // Neither side holds a shared value here.
  target = *other_plain;
  EXPECT_EQ(target.text(), other_plain->text());
  target = *shared;  // the value comes with the copy
  EXPECT_EQ(target.text(), shared->text());
  // The count covers shared and target.
  EXPECT_EQ(agr->refs(), 2);
  target = *plain;  // and leaves with the next
  EXPECT_EQ(agr->refs(), 1);
  EXPECT_EQ(target.text(), plain->text());
}

TEST_F(AttVecTest, TheTypeMarksItsSharedValuesInAWordMask) {
  for (int i = 0; i < 40; ++i) add(std::make_unique<BinAtt>(std::string(1, 'b').append(std::to_string(i))));
  add(std::make_unique<VecAtt>("far"));
  // In the first word, only agr, args and stk are marked, the attributes whose values are counted.
  EXPECT_EQ(type->shared_word(0), (1u << index("agr")) | (1u << index("args")) | (1u << index("stk")));
  const int far = index("far");
  ASSERT_GE(far, 32);
  // far lies at 32 or above, so its bit lands in word 1, shifted down by 32.
  EXPECT_EQ(type->shared_word(1), 1u << (far - 32));
  // No shared attribute reaches the third word.
  EXPECT_EQ(type->shared_word(2), 0u);
}

// Shared values in the second word of the defined set are released and
// claimed like those of the first.
TEST_F(AttVecTest, AssignmentKeepsTheCountsOfSharedValuesBeyondTheFirstWord) {
  for (int i = 0; i < 40; ++i) add(std::make_unique<BinAtt>(std::string(1, 'b').append(std::to_string(i))));
  add(std::make_unique<VecAtt>("far"));
  // far and b39 lie in the second word, while agr lies in the first.
  auto first = vec("((far ((per 3))) (agr ((per 2))) +b39)");
  auto second = vec("((far ((per 1))) (b3 -))");
  const auto* far1 = reinterpret_cast<const AttVec*>(first->get(index("far")));
  const auto* far2 = reinterpret_cast<const AttVec*>(second->get(index("far")));
  AttVec target(*second);
  EXPECT_EQ(far2->refs(), 2);
  target = *first;
  EXPECT_EQ(target.text(), first->text());
  EXPECT_EQ(far1->refs(), 2);
  // Assignment releases second's far and claims first's.
  EXPECT_EQ(far2->refs(), 1);
  target = *first;  // the same values: the counts stay
  EXPECT_EQ(far1->refs(), 2);
  target.clear();
  // clear releases target's hold on far1.
  EXPECT_EQ(far1->refs(), 1);
  {
    AttVec copy(*second);
    EXPECT_EQ(far2->refs(), 2);
  }
  // The copy's destructor releases its hold when the block ends.
  EXPECT_EQ(far2->refs(), 1);
}

TEST_F(AttVecTest, EqualsLooksPastLeftoverValuesOfRemovedAttributes) {
  auto a = vec("((cat n) (n 5) (agr ((per 3))))");
  AttVec b(*a);
  EXPECT_TRUE(a->equals(b));
  b.set(index("n"), 7);
  EXPECT_FALSE(a->equals(b));
  a->remove(index("n"));
  b.remove(index("n"));  // the two blocks still differ in the stale word
  // equals looks only at defined attributes, so the leftover 5 and 7 no longer matter.
  EXPECT_TRUE(a->equals(b));
  EXPECT_TRUE(b.equals(*a));
}

TEST_F(AttVecTest, UnifiableTestsOnlyAttributesDefinedOnBothSides) {
  auto v = vec("((cat n) (num sg) (agr (+sg (per 3))))");
  // None of these attributes is defined in v, so nothing is tested and the check passes.
  EXPECT_TRUE(v->unifiable(*vec("((per 2) (x a) (root dog) (n 4))")));
  // (num sg) and (num sg pl) overlap, and the agr values unify.
  EXPECT_TRUE(v->unifiable(*vec("((cat n) (num sg pl) (agr ((per 1))))")));
  EXPECT_FALSE(v->unifiable(*vec("((num pl))")));
  EXPECT_FALSE(v->unifiable(*vec("((agr (-sg)))")));
  EXPECT_FALSE(v->unifiable(*vec("((cat v))")));
  LBitSet cat_only;
  cat_only.set(static_cast<std::size_t>(index("cat")));
  // The mask is built by hand from cat's index; the clash on num lies outside it.
  EXPECT_TRUE(v->unifiable(*vec("((cat n) (num pl))"), &cat_only));
  const std::string before = v->text();
  // The result is ignored: the call is made only to check that v is left unchanged.
  v->unifiable(*vec("((per 1) +sg)"));
  EXPECT_EQ(v->text(), before);
}

TEST_F(AttVecTest, AssignmentAcrossTypesIsRefused) {
  AttInterpreterList other_type("other");
  other_type.add(std::make_unique<BinAtt>("f"));
  AttVec a(&other_type);
  auto b = vec("(+sg)");
  CaptureStderr();
  // Assignment across types prints a message and leaves a empty.
  a = *b;
  EXPECT_EQ(GetCapturedStderr(), "AttVec::operator=: the vectors are of different types\n");
  EXPECT_EQ(a.text(), "()");
  // Vectors of different types do not unify.
  EXPECT_FALSE(a.unifiable(*b));
}

TEST_F(AttVecTest, VectorsSurviveTheTypeGrowing) {
  auto old_vec = vec("(+sg (stk ((cat n))))");
  AttInterpreter* added = add(std::make_unique<IntAtt>("late"));
  auto fresh = vec("((late 7) (per 2))");
  // The vector made before the type grew has nothing set for late.
  EXPECT_FALSE(old_vec->defined(added->index()));
  // Unifying with a vector of the grown type still works and brings late in.
  EXPECT_TRUE(old_vec->unify(*fresh));
  EXPECT_EQ(old_vec->text(), "(+sg (per 2) (stk ((cat n))) (late 7))");
}

// ---- Binary form

std::unique_ptr<AttVec> round_trip(const AttVec& v, std::string* bytes = nullptr) {
  StrBufs out;
  v.pack(out);
  if (bytes) *bytes = out.str();
  // The target shares v's type, since the packed indices are read against that type.
  auto back = std::make_unique<AttVec>(v.type());
  ByteCursor in(out.data(), out.size());
  EXPECT_TRUE(back->unpack(in));
  EXPECT_TRUE(in.at_end());
  return back;
}

TEST_F(AttVecTest, PackUnpackRoundTrip) {
  auto v =
      vec("(-sg (per 3) (cat v) (num sg pl) (x b) (root \"a b\") (n -7) (agr (+sg (cat n))) "
          "(args ((cat n)) ((per 1))) (stk ((x a))))");
  auto back = round_trip(*v);
  EXPECT_EQ(back->text(), v->text());
  EXPECT_EQ(back->compare(*v), 0);
}

TEST_F(AttVecTest, PackedBytesOfPlainAttributes) {
  std::string bytes;
  // Only +sg and (cat n) survive reading, and the round trip still has to succeed.
  auto back = round_trip(*vec("(+sg -sg (cat n) ~cat)"), &bytes);  // the second of each pair fails
  EXPECT_EQ(bytes, std::string("\x00\x02\x01\x0b", 4));
  bytes.clear();
  round_trip(*vec("(-sg ~cat (n 0))"), &bytes);
  // Complements for binary 0 and zero values; terminator is count + 1 = 11.
  EXPECT_EQ(bytes, std::string("\xff\xfd\xf9\x0b", 4));
  // Binary false, a complemented enum and a zero integer all read back to the same text.
  EXPECT_EQ(round_trip(*vec("(-sg ~cat (n 0))"))->text(), "(-sg ~cat (n 0))");
}

// The two standalone types sit on either side of the limit the test name gives, so their forms use
// different entry widths.
TEST_F(AttVecTest, WideEntriesFrom126Attributes) {
  AttInterpreterList small("small");
  AttInterpreterList large("large");
  auto flag = [](int i) { return std::make_unique<BinAtt>(std::string(1, 'b').append(std::to_string(i))); };
  for (int i = 0; i < 125; ++i) small.add(flag(i));
  for (int i = 0; i < 126; ++i) large.add(flag(i));
  large.add(std::make_unique<IntAtt>("wide"));
  // These vectors are read directly against the standalone types, not the fixture's.
  AttVec s(&small, texts.parse("(+b124 -b0)"));
  AttVec l(&large, texts.parse("(+b125 -b0 (wide 300))"));
  std::string bytes;
  // Printed order follows index order, so b0 comes before b124.
  EXPECT_EQ(round_trip(s, &bytes)->text(), "(-b0 +b124)");
  EXPECT_EQ(bytes, std::string("\xff\x7c\x7e", 3));  // terminator 126 in one byte
  EXPECT_EQ(round_trip(l, &bytes)->text(), "(-b0 +b125 (wide 300))");
  EXPECT_EQ(bytes, std::string("\xff\xff\x00\x7d\x00\x7e\x00\x00\x01\x2c\x00\x80", 12));
}

TEST_F(AttVecTest, CorruptBinaryFormsFailWithoutReadingPastTheEnd) {
  std::string bytes;
  round_trip(*vec("((root dog) (args ((cat n))))"), &bytes);
  // Every proper prefix, including the empty one, must fail.
  for (std::size_t cut = 0; cut < bytes.size(); ++cut) {
    AttVec back(type.get());
    ByteCursor in(bytes.data(), cut);
    EXPECT_FALSE(back.unpack(in)) << "cut at " << cut;
  }
  const char bad_index[] = {10, 11};   // index == count
  const char bad_enum[] = {2, 9, 11};  // cat has three values
  const char bad_complement[] = {static_cast<char>(-11), 11};
  // Each hand-made form has to be rejected.
  for (auto form : {std::string(bad_index, 2), std::string(bad_enum, 3), std::string(bad_complement, 2)}) {
    AttVec back(type.get());
    ByteCursor in(form.data(), form.size());
    EXPECT_FALSE(back.unpack(in));
  }
}

TEST_F(AttVecTest, DeeplyNestedBinaryFormIsRefused) {
  std::string bytes;
  // 500 bytes, each holding agr's index, nest deeper than unpack accepts, so it must return false.
  const char agr = static_cast<char>(index("agr"));
  for (int i = 0; i < 500; ++i) bytes += agr;
  AttVec back(type.get());
  ByteCursor in(bytes.data(), bytes.size());
  EXPECT_FALSE(back.unpack(in));
}

// ---- Printing

TEST_F(AttVecTest, PrintingWithFilter) {
  LBitSet filter = type->make_att_set({"cat", "n"});
  // The filter restricts printing to cat and n.
  EXPECT_EQ(vec("(+sg (cat n) (n 3))")->text(&filter), "((cat n) (n 3))");
}

TEST_F(AttVecTest, DistanceSumsWeightsOfDisagreements) {
  // sg and n disagree while cat agrees, and the result here is 2.
  EXPECT_FLOAT_EQ(vec("(+sg (cat n) (n 3))")->distance(*vec("(-sg (cat n) (n 4))")), 2.0f);
  // Attributes defined on only one side add nothing to the distance.
  EXPECT_FLOAT_EQ(vec("(+sg)")->distance(*vec("((cat n))")), 0.0f);
}

// ---- LBitSet

TEST(LBitSetTest, CopiesShareUntilChanged) {
  LBitSet a(10);
  a.set(3);
  // The copy shares storage with a until one of them is written.
  LBitSet b = a;
  EXPECT_TRUE(b.shares_with(a));
  // Writing bit 70 grows b and separates it from a.
  b.set(70);
  EXPECT_FALSE(b.shares_with(a));
  EXPECT_TRUE(b.test(70));
  EXPECT_FALSE(a.test(70));
  EXPECT_TRUE(a.test(3));
  EXPECT_EQ(b.count(), 2u);
  // Resetting bit 3 in b leaves a's bit 3 set.
  b.reset(3);
  EXPECT_TRUE(a.test(3));
}

TEST(LBitSetTest, FixedSetDoesNotGrow) {
  // The second argument makes the set fixed, so setting bit 40 is ignored and the set stays empty.
  LBitSet fixed(32, true);
  fixed.set(40);
  EXPECT_FALSE(fixed.test(40));
  EXPECT_TRUE(fixed.none());
  fixed.set(31);
  // Bit 31 is the top bit of word 0.
  EXPECT_EQ(fixed.word(0), 0x80000000u);
  // A word beyond the storage reads as 0.
  EXPECT_EQ(fixed.word(5), 0u);
}

TEST(LBitSetTest, EqualityIgnoresTrailingZeroWords) {
  LBitSet a(1);
  LBitSet b(200);
  a.set(0);
  b.set(0);
  // The sets differ in size, but the extra words are zero, so they compare equal.
  EXPECT_TRUE(a == b);
  b.set(150);
  EXPECT_FALSE(a == b);
}

}  // namespace
}  // namespace velmo

namespace velmo {
namespace {

using testing::AttTypeFixture;
using AttVecShortcutTest = AttTypeFixture;

// The vectors unify plain attributes without calling unify_val; the result
// must be the same as the interpreter's own rule for every pair of values.
TEST_F(AttVecShortcutTest, VectorUnificationAgreesWithTheInterpreters) {
  // Each attribute gets several values, including 0, and for n the all-ones 32-bit word.
  const std::vector<std::pair<const char*, std::vector<Word>>> cases = {
      {"per", {0, 3, 4}}, {"cat", {0, 1, 2}}, {"x", {0, 1, 3, 4, 6}}, {"num", {0, 1, 2, 3}}, {"n", {0, 7, 0xFFFFFFFF}}};
  for (const auto& [name, values] : cases) {
    const int i = index(name);
    const AttInterpreter& att = type->attribute(i);
    for (bool mine_defined : {false, true})
      for (Word mine : values)
        for (Word theirs : values)
          for (bool set_flag : {false, true}) {
            AttVec by_vector(type.get());
            AttVec by_interpreter(type.get());
            AttVec other(type.get());
            // When mine_defined is false, the unify goes into an undefined slot.
            if (mine_defined) {
              by_vector.set(i, mine);
              by_interpreter.set(i, mine);
            }
            other.set(i, theirs);
            // The interpreter's rule runs on one vector and the vector's own path on the other;
            // both the result and the final slot must match.
            const bool expected = att.unify_val(by_interpreter, theirs, set_flag);
            SCOPED_TRACE(std::string(name) + " " + std::to_string(mine) + " " + std::to_string(theirs));
            EXPECT_EQ(by_vector.unify(other, nullptr, set_flag), expected);
            EXPECT_EQ(by_vector.defined(i), by_interpreter.defined(i));
            EXPECT_EQ(by_vector.get(i), by_interpreter.get(i));
          }
  }
}

// Equality and containment compare plain values in place; the answers must
// be those of the interpreter's comparison for every pair of values (an
// integer compares in 32 bits, so words differing above them are equal).
TEST_F(AttVecShortcutTest, ValueComparisonsAgreeWithTheInterpreters) {
  const Word wide = (Word{1} << 40) | 7;
  const std::vector<std::pair<const char*, std::vector<Word>>> cases = {
      {"per", {0, 3, 4}},       {"cat", {0, 1, 2}},       {"x", {1, 3, 4, 6, 7}},
      {"num", {0, 1, 2, 3}},    {"n", {0, 7, 0xFFFFFFFF, wide}}};
  for (const auto& [name, values] : cases) {
    const int i = index(name);
    const AttInterpreter& att = type->attribute(i);
    for (Word mine : values)
      for (Word theirs : values) {
        AttVec a(type.get());
        AttVec b(type.get());
        a.set(i, mine);
        b.set(i, theirs);
        // att.compare gives the order of the two stored values; -1 means a's value contains b's.
        const int order = att.compare(att.get(a), att.get(b));
        SCOPED_TRACE(std::string(name) + " " + std::to_string(mine) + " " + std::to_string(theirs));
        EXPECT_EQ(a.same_value(i, b), order == 0);
        // contains_value holds for equal values and for order -1.
        EXPECT_EQ(a.contains_value(i, b), order == 0 || order == -1);
        EXPECT_EQ(a.equals(b), order == 0);
      }
  }
}

TEST_F(AttVecShortcutTest, TextAndComplexValuesCompareThroughTheInterpreters) {
  // root holds text and args a list, so these comparisons go through the interpreters.
  const auto a = vec("((root dog) (args ((cat n)) ((cat v))) (cat n))");
  const auto same = vec("((root dog) (args ((cat n)) ((cat v))) (cat n))");
  const auto other_root = vec("((root cat) (args ((cat n)) ((cat v))) (cat n))");
  const auto other_args = vec("((root dog) (args ((cat n)) ((cat adj))) (cat n))");
  EXPECT_TRUE(a->equals(*same));
  EXPECT_FALSE(a->equals(*other_root));
  EXPECT_FALSE(a->equals(*other_args));
  EXPECT_TRUE(a->same_value(index("root"), *same));
  EXPECT_FALSE(a->contains_value(index("root"), *other_root));
  LBitSet cat_only;
  cat_only.set(static_cast<std::size_t>(index("cat")));
  // With only cat compared, the difference in args is ignored.
  EXPECT_TRUE(a->equals(*other_args, &cat_only));
}

}  // namespace
}  // namespace velmo
