#pragma once
// GameTools helpers: collection and text helpers.
//
// DeepCloneObject copies the properties a type declares, since C++ has no run-time
// reflection. A type lists them in a static CloneProperties(): data members, or getter and
// setter pairs made with Property(). Values are copied as they are, not cloned in turn (a
// shared_ptr property makes the copy share the same object), and members not listed keep
// the values a default-constructed object has:
//
//   struct Pet {
//       std::string name;
//       std::shared_ptr<Toy> toy;
//       int Age() const;
//       void SetAge(int age);
//       static constexpr auto CloneProperties() {
//           return std::tuple(&Pet::name, &Pet::toy, GameTools::Property(&Pet::Age, &Pet::SetAge));
//       }
//   };
#include <algorithm>
#include <array>
#include <chrono>
#include <concepts>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"

namespace app {

namespace collections_detail {

/// Re-seeds the shared generator with a draw of its own plus the local clock, so that
/// shuffles differ between runs even after a test or a caller has seeded it.
void ReseedForShuffle();
std::string FormatTimeSpan(long long totalSeconds, bool isHour);

template <class It>
void SwapShuffle(It first, size_t start, size_t end) {
    for (size_t i = start; i < end; ++i) {
        const auto j =
            static_cast<size_t>(Random::Range(static_cast<int>(start), static_cast<int>(end)));
        std::iter_swap(first + static_cast<std::ptrdiff_t>(i),
                       first + static_cast<std::ptrdiff_t>(j));
    }
}

template <class It>
void Shuffle(It first, size_t count) {
    if (count <= 1) return;
    ReseedForShuffle();
    SwapShuffle(first, 0, count);
}

// The range ends before `endIndex` and at the end of the collection at the latest, so a
// range up to the element count takes in the last element.
template <class It>
void ShuffleRange(It first, size_t count, int startIndex, int endIndex) {
    if (count <= 1) return;
    if (startIndex < 0) throw std::out_of_range("startIndex must be 0 or more");
    ReseedForShuffle();
    const size_t end = endIndex < 0 ? 0 : std::min(static_cast<size_t>(endIndex), count);
    SwapShuffle(first, static_cast<size_t>(startIndex), end);
}

template <class T>
bool IsNullItem(T* p) {
    return p == nullptr;
}
template <class T>
bool IsNullItem(const std::shared_ptr<T>& p) {
    return p == nullptr;
}
template <class T, class D>
bool IsNullItem(const std::unique_ptr<T, D>& p) {
    return p == nullptr;
}
template <class T>
bool IsNullItem(const std::weak_ptr<T>& p) {
    return p.expired();
}
template <class T>
bool IsNullItem(const Handle<T>& h) {
    return !h;
}
template <class T>
bool IsNullItem(const std::optional<T>& o) {
    return !o.has_value();
}
template <class F>
bool IsNullItem(const std::function<F>& f) {
    return !f;
}

template <class G, class S>
struct AccessorProperty {
    G get;
    S set;
};

template <class T, class M>
void CopyProperty(const T& from, T& to, M T::*member) {
    to.*member = from.*member;
}

template <class T, class G, class S>
void CopyProperty(const T& from, T& to, const AccessorProperty<G, S>& p) {
    (to.*(p.set))((from.*(p.get))());
}

}  // namespace collections_detail

template <class T>
concept CloneDescribed = std::default_initializable<T> && requires {
    T::CloneProperties();
};

struct GameToolsCollections {
    template <class T, size_t N>
    using CArray = T[N];

    // ---- shuffles: each position swaps with any position of the range (j may equal i) ----

    template <class T, size_t N>
    static std::array<T, N>& DisruptArray(std::array<T, N>& array) {
        collections_detail::Shuffle(array.begin(), N);
        return array;
    }
    template <class T, size_t N>
    static std::array<T, N>& DisruptArray(std::array<T, N>& array, int startIndex, int endIndex) {
        collections_detail::ShuffleRange(array.begin(), N, startIndex, endIndex);
        return array;
    }
    template <class T, size_t N>
    static CArray<T, N>& DisruptArray(CArray<T, N>& array) {
        collections_detail::Shuffle(std::begin(array), N);
        return array;
    }
    template <class T, size_t N>
    static CArray<T, N>& DisruptArray(CArray<T, N>& array, int startIndex, int endIndex) {
        collections_detail::ShuffleRange(std::begin(array), N, startIndex, endIndex);
        return array;
    }
    template <class T>
    static std::span<T> DisruptArray(std::span<T> array) {
        collections_detail::Shuffle(array.begin(), array.size());
        return array;
    }
    /// Positions from `startIndex` up to but not including `endIndex` take part; an
    /// `endIndex` past the end stands for the end. A negative `startIndex` throws.
    template <class T>
    static std::span<T> DisruptArray(std::span<T> array, int startIndex, int endIndex) {
        collections_detail::ShuffleRange(array.begin(), array.size(), startIndex, endIndex);
        return array;
    }
    template <class T>
    static std::vector<T>& DisruptList(std::vector<T>& array) {
        collections_detail::Shuffle(array.begin(), array.size());
        return array;
    }
    /// Positions from `startIndex` up to but not including `endIndex` take part; an
    /// `endIndex` past the end stands for the end. A negative `startIndex` throws.
    template <class T>
    static std::vector<T>& DisruptList(std::vector<T>& array, int startIndex, int endIndex) {
        collections_detail::ShuffleRange(array.begin(), array.size(), startIndex, endIndex);
        return array;
    }

    /// Sorts `list` by the keys in `indexs` (both reordered; equal keys keep their order).
    /// Lists of different lengths are left alone and logged as "排序错误".
    template <class T>
    static void SortList(std::vector<int>& indexs, std::vector<T>& list) {
        if (indexs.size() != list.size()) {
            Log::Error("排序错误");
            return;
        }
        const size_t n = indexs.size();
        for (size_t p = 0; p + 1 < n; ++p)
            for (size_t k = 0; k + 1 < n - p; ++k)
                if (indexs[k + 1] < indexs[k]) {
                    std::swap(indexs[k], indexs[k + 1]);
                    std::iter_swap(list.begin() + static_cast<std::ptrdiff_t>(k),
                                   list.begin() + static_cast<std::ptrdiff_t>(k + 1));
                }
    }

    // ---- copies ----

    /// A getter and setter pair for CloneProperties().
    template <class G, class S>
    static constexpr collections_detail::AccessorProperty<G, S> Property(G getter, S setter) {
        return {getter, setter};
    }

    template <CloneDescribed T>
    static T DeepCloneObject(const T& t) {
        T copy{};
        std::apply(
            [&](const auto&... property) {
                (collections_detail::CopyProperty(t, copy, property), ...);
            },
            T::CloneProperties());
        return copy;
    }
    /// A new object behind a new pointer; a null pointer throws std::invalid_argument.
    template <CloneDescribed T>
    static std::shared_ptr<T> DeepCloneObject(const std::shared_ptr<T>& t) {
        if (!t) throw std::invalid_argument("DeepCloneObject: the object is null");
        return std::make_shared<T>(DeepCloneObject(*t));
    }
    template <class T>
    static std::vector<T> DeepCloneList(const std::vector<T>& tList) {
        std::vector<T> out;
        out.reserve(tList.size());
        for (const T& t : tList) out.push_back(DeepCloneObject(t));
        return out;
    }

    // ---- maps and lists ----

    template <class Map>
    static Map& AddOrReplace(Map& dic, const typename Map::key_type& key,
                             typename Map::mapped_type value) {
        dic.insert_or_assign(key, std::move(value));
        return dic;
    }

    template <class Map>
    static bool TryGetValue(const Map& dic, const typename Map::key_type& key,
                            const typename Map::mapped_type& defaultValue,
                            typename Map::mapped_type& value) {
        if (auto it = dic.find(key); it != dic.end()) {
            value = it->second;
            return true;
        }
        value = defaultValue;
        return false;
    }

    /// Removes the null entries (null pointers, empty handles and optionals, expired weak
    /// pointers, empty functions), keeping the order of the others.
    template <class T>
    requires requires(const T& e) { collections_detail::IsNullItem(e); }
    static std::vector<T>& ClearListNullItem(std::vector<T>& list) {
        std::erase_if(list, [](const T& e) { return collections_detail::IsNullItem(e); });
        return list;
    }

    // ---- texts ----

    /// The text between the first `startstr` and the first `endstr` after it; empty when
    /// either is missing.
    static std::string MidStrEx(std::string_view sourse, std::string_view startstr,
                                std::string_view endstr);

    /// "hh:mm:ss" (hours of the day) or "mm:ss"; days and the sign are not shown.
    template <class Rep, class Period>
    static std::string TimeSpanToString(std::chrono::duration<Rep, Period> timeSpan, bool isHour) {
        const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(timeSpan).count();
        return collections_detail::FormatTimeSpan(static_cast<long long>(seconds), isHour);
    }

    /// 1500 -> "1.5K", -2500000 -> "-2.5M", 12 -> "12", with at most `numberCount` decimals
    /// and trailing zeros removed. A negative `numberCount` throws std::invalid_argument.
    static std::string GetShortNumber(float num, int numberCount);

    /// Each listed punctuation or symbol character becomes one space.
    static std::string RemoveSpecialCharacter(std::string_view hexData);

    /// One or more ASCII letters, digits, "_" or CJK ideographs U+4E00 to U+9FA5, optionally
    /// followed by one line feed.
    static bool IsPlayerNameLegal(std::string_view playerNameInput);

    /// Today's local date as year * 10000 + month * 100 + day.
    static int GetDateTimeToday();
};

}  // namespace app
