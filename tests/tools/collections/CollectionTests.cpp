/*
 * Checks the GameTools helpers for shuffling, sorting, cloning, editing maps and lists, and
 * formatting texts against values worked out by hand. Shuffles have no fixed result, so those
 * tests check what must hold for any order: the same elements, untouched places outside the range,
 * and movement seen at least once over many runs. Two pieces of state outlive a test, the Random
 * generator and the Log lines, so a test that depends on either seeds or clears it first. The
 * local types Toy and Pet exist for the cloning test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <numeric>
#include <unordered_map>

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "tools/GameTools.h"

namespace app {
namespace {

using namespace std::chrono_literals;

// ---- shuffles ----

std::vector<int> Iota(int n) {
    // Each value equals its index, so after a shuffle `list[i] != i` means that place changed.
    std::vector<int> v(static_cast<size_t>(n));
    std::iota(v.begin(), v.end(), 0);
    return v;
}

TEST(Disrupt, ShufflesArePermutationsOfTheSameCollection) {
    std::vector<int> list = Iota(50);
    // The addresses are compared to show that the call returns the caller's own list, not a copy.
    EXPECT_EQ(&GameTools::DisruptList(list), &list);
    EXPECT_NE(list, Iota(50));  // 1 in 50! to fail
    // Sorting a copy back to 0..49 proves that no element was lost or doubled.
    std::vector<int> sorted = list;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, Iota(50));

    std::array<std::string, 3> words{"a", "b", "c"};
    GameTools::DisruptArray(words);
    std::sort(words.begin(), words.end());
    EXPECT_EQ(words, (std::array<std::string, 3>{"a", "b", "c"}));

    int raw[4] = {1, 2, 3, 4};
    GameTools::DisruptArray(raw);
    EXPECT_EQ(raw[0] + raw[1] + raw[2] + raw[3], 10);

    // `std::vector<bool>` hands out proxy objects instead of `bool&`, so swapping through plain
    // references would not compile for it.
    std::vector<bool> flags{true, false, false, false};
    GameTools::DisruptList(flags);
    EXPECT_EQ(std::count(flags.begin(), flags.end(), true), 1);
}

TEST(Disrupt, OneElementLeavesTheSharedGeneratorAlone) {
    Random::Seed(42);
    // `expected` is the first draw after seed 42. Seeding again makes the next draw the same
    // number, unless a call in between draws from the generator or re-seeds it.
    const int expected = Random::Range(0, 1000000);
    Random::Seed(42);
    std::vector<int> one{7};
    GameTools::DisruptList(one);
    GameTools::DisruptList(one, 0, 1);
    std::vector<int> none;
    GameTools::DisruptList(none);
    EXPECT_EQ(Random::Range(0, 1000000), expected);
    EXPECT_EQ(one, std::vector<int>{7});

    // A real shuffle re-seeds from the clock, so a seeded run no longer repeats after it.
    Random::Seed(42);
    std::vector<int> two{1, 2};
    GameTools::DisruptList(two);
    // One draw could equal the seeded one by chance, so the test fails only if all five do.
    int sameAsSeeded = 0;
    for (int i = 0; i < 5; ++i) {
        Random::Seed(42);
        const int seeded = Random::Range(0, 1000000);
        GameTools::DisruptList(two);
        sameAsSeeded += Random::Range(0, 1000000) == seeded;
    }
    EXPECT_LT(sameAsSeeded, 5);
}

TEST(Disrupt, RangedShuffleMovesOnlyTheRangeAndReachesTheLastElement) {
    // `lastMoved` gathers with `|=` and needs one run where it happened; `endExcluded` gathers
    // with `&=` and needs every run to hold.
    bool lastMoved = false, endExcluded = true;
    for (int run = 0; run < 200; ++run) {
        std::vector<int> list = Iota(10);
        GameTools::DisruptList(list, 2, 6);
        // The range is half-open: with 2 and 6 the places 2 to 5 may change, while 0, 1 and 6 to 9
        // must still hold their own index.
        for (int i : {0, 1, 6, 7, 8, 9}) ASSERT_EQ(list[static_cast<size_t>(i)], i);
        std::vector<int> middle(list.begin() + 2, list.begin() + 6);
        std::sort(middle.begin(), middle.end());
        ASSERT_EQ(middle, (std::vector<int>{2, 3, 4, 5}));

        std::vector<int> tail = Iota(10);
        GameTools::DisruptList(tail, 7, 100);  // an end past the last index means the end
        lastMoved |= tail[9] != 9;
        std::array<int, 5> arr{0, 1, 2, 3, 4};
        // The end 4 is a valid index here and is still left out, so only places 1 to 3 are
        // shuffled.
        GameTools::DisruptArray(arr, 1, 4);
        endExcluded &= arr[0] == 0 && arr[4] == 4;
    }
    EXPECT_TRUE(lastMoved);
    EXPECT_TRUE(endExcluded);

    std::vector<int> list = Iota(5);
    GameTools::DisruptList(list, 4, 2);  // start at or past the end: nothing moves
    EXPECT_EQ(list, Iota(5));
    // A negative start is an error, unlike an end that is too large, which is cut to the size.
    EXPECT_THROW(GameTools::DisruptList(list, -1, 3), std::out_of_range);
}

// ---- sorting ----

TEST(SortList, SortsItemsByTheirKeysStably) {
    std::vector<int> keys{3, 1, 2};
    std::vector<std::string> items{"a", "b", "c"};
    // Keys 3, 1, 2 belong to a, b, c. Both lists are reordered in place, so keys 1, 2, 3 bring the
    // items along as b, c, a.
    GameTools::SortList(keys, items);
    EXPECT_EQ(keys, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(items, (std::vector<std::string>{"b", "c", "a"}));

    // "y" and "z" share key 1 and must keep their order; an unstable sort could swap them.
    keys = {2, 1, 1};
    items = {"x", "y", "z"};
    GameTools::SortList(keys, items);
    EXPECT_EQ(items, (std::vector<std::string>{"y", "z", "x"}));
}

TEST(SortList, DifferentLengthsAreLoggedAndChangeNothing) {
    // The whole list of error lines is compared below, so lines left by earlier tests would break
    // it.
    Log::ClearLines();
    std::vector<int> keys{3, 1, 2};
    std::vector<std::string> items{"a", "b"};
    GameTools::SortList(keys, items);
    EXPECT_EQ(Log::ErrorLines(), std::vector<std::string>{"排序错误"});
    // The keys are still unsorted, so the lengths are compared before anything moves.
    EXPECT_EQ(keys, (std::vector<int>{3, 1, 2}));
    EXPECT_EQ(items, (std::vector<std::string>{"a", "b"}));
}

// ---- copies ----

struct Toy {
    std::string name;
};

// The cloning test's sample. Its defaults differ from the values the test sets, so a copied
// property can be told from one left at its default.
class Pet {
  public:
    std::string name = "none";
    std::shared_ptr<Toy> toy;
    std::optional<int> chip;
    int notListed = 0;

    int Age() const { return age_; }
    void SetAge(int age) { age_ = age; }

    // Only what this tuple lists is cloned: fields by member pointer, the private age through its
    // getter and setter. A field added to the class but not here keeps its default in the clone,
    // as `notListed` does.
    static constexpr auto CloneProperties() {
        return std::tuple(&Pet::name, &Pet::toy, &Pet::chip,
                          GameTools::Property(&Pet::Age, &Pet::SetAge));
    }

  private:
    int age_ = 1;
};

TEST(DeepClone, CopiesTheDeclaredPropertiesAndSharesReferencedObjects) {
    Pet pet;
    pet.name = "Mimi";
    pet.toy = std::make_shared<Toy>(Toy{"ball"});
    pet.chip = 42;
    pet.notListed = 9;
    pet.SetAge(3);

    const Pet copy = GameTools::DeepCloneObject(pet);
    EXPECT_EQ(copy.name, "Mimi");
    EXPECT_EQ(copy.toy, pet.toy);  // the same toy, not a clone of it
    EXPECT_EQ(copy.chip, 42);
    EXPECT_EQ(copy.Age(), 3);
    EXPECT_EQ(copy.notListed, 0);

    // This is an ordinary C++ copy of `pet`; the clone made from the pointer below must be a
    // further, separate object.
    auto shared = std::make_shared<Pet>(pet);
    const auto sharedCopy = GameTools::DeepCloneObject(shared);
    EXPECT_NE(sharedCopy, shared);
    EXPECT_EQ(sharedCopy->name, "Mimi");

    // The same pointer stands twice, yet each place gets its own clone: sharing between elements
    // is not kept.
    const std::vector<std::shared_ptr<Pet>> pets{shared, shared};
    const auto copies = GameTools::DeepCloneList(pets);
    ASSERT_EQ(copies.size(), 2u);
    EXPECT_NE(copies[0], copies[1]);
    EXPECT_EQ(copies[1]->Age(), 3);
    EXPECT_EQ(GameTools::DeepCloneList(std::vector<Pet>{pet})[0].name, "Mimi");

    // A null element ends the whole copy with the error.
    EXPECT_THROW(GameTools::DeepCloneList(std::vector<std::shared_ptr<Pet>>{shared, nullptr}),
                 std::invalid_argument);
}

// ---- maps and lists ----

TEST(Maps, AddOrReplaceAndTryGetValue) {
    std::map<std::string, int> dic;
    EXPECT_EQ(&GameTools::AddOrReplace(dic, "a", 1), &dic);
    GameTools::AddOrReplace(dic, "a", 2);
    GameTools::AddOrReplace(dic, "b", 3);
    EXPECT_EQ(dic, (std::map<std::string, int>{{"a", 2}, {"b", 3}}));

    // On a miss the output is overwritten with the given default, so the 3 from the first lookup
    // does not survive.
    int value = 0;
    EXPECT_TRUE(GameTools::TryGetValue(dic, "b", -1, value));
    EXPECT_EQ(value, 3);
    EXPECT_FALSE(GameTools::TryGetValue(dic, "c", -1, value));
    EXPECT_EQ(value, -1);

    std::unordered_map<int, std::string> names;
    GameTools::AddOrReplace(names, 1, "x");
    std::string name;
    EXPECT_TRUE(GameTools::TryGetValue(names, 1, std::string("?"), name));
    EXPECT_EQ(name, "x");
}

TEST(Lists, ClearListNullItemRemovesEveryNullEvenInARow) {
    int a = 1, b = 2;
    // Nulls stand first, last and side by side; a loop that erases one and then steps on would
    // skip the second of a pair.
    std::vector<int*> raw{nullptr, &a, nullptr, nullptr, &b, nullptr};
    EXPECT_EQ(&GameTools::ClearListNullItem(raw), &raw);
    EXPECT_EQ(raw, (std::vector<int*>{&a, &b}));

    // An optional holding 0 has a value and stays; only the empty ones go.
    std::vector<std::optional<int>> opts{1, std::nullopt, std::nullopt, 0};
    GameTools::ClearListNullItem(opts);
    EXPECT_EQ(opts, (std::vector<std::optional<int>>{1, 0}));

    // `temp` is the sole owner of its int, so `gone` expires when the block ends and counts as a
    // null item.
    auto kept = std::make_shared<int>(5);
    std::weak_ptr<int> gone;
    {
        auto temp = std::make_shared<int>(6);
        gone = temp;
    }
    std::vector<std::weak_ptr<int>> weak{gone, kept};
    GameTools::ClearListNullItem(weak);
    ASSERT_EQ(weak.size(), 1u);
    EXPECT_EQ(weak[0].lock(), kept);
}

// ---- texts ----

TEST(Texts, MidStrEx) {
    // The result is the text between the first start mark and the next end mark, or empty when
    // either is not found.
    EXPECT_EQ(GameTools::MidStrEx("a[b]c", "[", "]"), "b");
    EXPECT_EQ(GameTools::MidStrEx("a[b]c", "{", "]"), "");
    EXPECT_EQ(GameTools::MidStrEx("a[b", "[", "]"), "");
    EXPECT_EQ(GameTools::MidStrEx("a]b[c]d", "[", "]"),
              "c");  // the end is searched after the start
    // An empty mark matches where its search begins: as a start that is position 0, as an end it
    // is right behind the start mark, which leaves nothing between.
    EXPECT_EQ(GameTools::MidStrEx("abc", "", "c"), "ab");
    EXPECT_EQ(GameTools::MidStrEx("abc", "a", ""), "");
    EXPECT_EQ(GameTools::MidStrEx("名字：小明；", "：", "；"), "小明");
}

TEST(Texts, TimeSpanToString) {
    // 26 h 3 min 4 s in all. Whole days are dropped, so the hours show 26 - 24 = 2, and without
    // the hours only 03:04 is left.
    const auto span = 24h + 2h + 3min + 4s;
    EXPECT_EQ(GameTools::TimeSpanToString(span, true), "02:03:04");
    EXPECT_EQ(GameTools::TimeSpanToString(span, false), "03:04");
    EXPECT_EQ(GameTools::TimeSpanToString(-(2h + 3min + 4s), true), "02:03:04");
    // Parts of a second are cut, not rounded: 59.999 s stays 00:59 and does not become 01:00.
    EXPECT_EQ(GameTools::TimeSpanToString(std::chrono::milliseconds(59999), false), "00:59");
    EXPECT_EQ(GameTools::TimeSpanToString(std::chrono::duration<double>(61.5), false), "01:01");
}

TEST(Texts, GetShortNumber) {
    struct Case {
        float num;
        int decimals;
        const char* text;
    };
    // The number is scaled to K, M or B, rounded to at most `decimals` places and stripped of
    // trailing zeros. The unit is chosen before rounding: 999999 is 999.999K, which rounds to
    // 1000K and not 1M, and 999.5 becomes 1000 without a K. The float 1.005f lies slightly below
    // 1.005, so two places give 1.00, written "1".
    const Case cases[] = {
        {1500, 1, "1.5K"},     {2000, 2, "2K"},       {-2500000, 2, "-2.5M"}, {12, 2, "12"},
        {0.004f, 2, "0"},      {-0.004f, 2, "-0"},    {20.4f, 0, "20"},       {999999, 2, "1000K"},
        {0, 2, "0"},           {12.345f, 2, "12.35"}, {12.5f, 0, "13"},       {1.10f, 2, "1.1"},
        {1234567, 2, "1.23M"}, {3e9f, 1, "3B"},       {-1e12f, 0, "-1000B"},  {100, 0, "100"},
        {0.5f, 0, "0"},        {1.005f, 2, "1"},      {999.5f, 0, "1000"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GameTools::GetShortNumber(c.num, c.decimals), c.text) << c.num;
    EXPECT_THROW(GameTools::GetShortNumber(1, -1), std::invalid_argument);
}

TEST(Texts, RemoveSpecialCharacter) {
    // Every special character becomes one space of its own; runs are not merged.
    EXPECT_EQ(GameTools::RemoveSpecialCharacter("a,,b"), "a  b");
    // Characters are counted, not bytes: a full-width mark takes three bytes in UTF-8 but leaves
    // one space.
    EXPECT_EQ(GameTools::RemoveSpecialCharacter("你好，世界！《书》…"), "你好 世界  书  ");
    EXPECT_EQ(GameTools::RemoveSpecialCharacter("[x]^-_*$%~!@#&+=<>?`.;\"y"),
              " x" + std::string(21, ' ') + "y");
    // These ASCII marks are kept, although the full-width colon in the next check is replaced.
    EXPECT_EQ(GameTools::RemoveSpecialCharacter("a:b'c/d\\e(f){g}7"), "a:b'c/d\\e(f){g}7");
    EXPECT_EQ(GameTools::RemoveSpecialCharacter("×·—―‘’“”•、。：；？￥"), std::string(15, ' '));
}

TEST(Texts, IsPlayerNameLegal) {
    EXPECT_TRUE(GameTools::IsPlayerNameLegal("小明2024"));
    EXPECT_TRUE(GameTools::IsPlayerNameLegal("Player_1"));
    // A single line break at the very end is accepted, but not a second one, nor a line break
    // alone.
    EXPECT_TRUE(GameTools::IsPlayerNameLegal("Player_1\n"));
    EXPECT_FALSE(GameTools::IsPlayerNameLegal("Player_1\n\n"));
    EXPECT_FALSE(GameTools::IsPlayerNameLegal("\n"));
    EXPECT_FALSE(GameTools::IsPlayerNameLegal(""));
    EXPECT_FALSE(GameTools::IsPlayerNameLegal("小 明"));
    EXPECT_FALSE(GameTools::IsPlayerNameLegal("小-明"));
    EXPECT_FALSE(GameTools::IsPlayerNameLegal("é"));
    EXPECT_FALSE(GameTools::IsPlayerNameLegal("龦"));  // U+9FA6, just past the range
    // These are the two ends of the accepted range of Chinese characters, U+9FA5 and U+4E00.
    EXPECT_TRUE(GameTools::IsPlayerNameLegal("龥一"));
    // The byte FF never occurs in valid UTF-8, so the name is refused.
    EXPECT_FALSE(GameTools::IsPlayerNameLegal("ab\xFF"));
}

TEST(Texts, GetDateTimeTodayIsTheLocalDate) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // The date is one number, year * 10000 + month * 100 + day, taken apart below. `tm_year`
    // counts from 1900 and `tm_mon` from 0, hence the additions.
    const int today = GameTools::GetDateTimeToday();
    EXPECT_EQ(today / 10000, local.tm_year + 1900);
    EXPECT_EQ(today / 100 % 100, local.tm_mon + 1);
    EXPECT_EQ(today % 100, local.tm_mday);
}

}  // namespace
}  // namespace app
