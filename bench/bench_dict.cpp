// ZincStrDict through its W exports against the same work on the
// std::map<CefString, CefString> behind it, called directly: 100,000
// inserts, 100,000 finds and a full walk reading every key and value.
#include <windows.h>
#include <stdio.h>
#include <string.h>
#include <wchar.h>

#include <algorithm>
#include <iterator>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "bench.h"
#include "include/internal/cef_string.h"
#include "zincaro.h"

namespace {

// Entries per run and also the divisor for the printed times, so each figure is nanoseconds per
// entry.
const int kEntries = 100000;
const int kRuns = 5;
const double kGoal = 1.3;

using DirectMap = std::map<CefString, CefString>;

// keys[i] belongs with values[i], and find_order holds indices into both, so the two vectors must
// keep the same length and order.
struct Workload {
  std::vector<std::wstring> keys;  // in insertion order (shuffled)
  std::vector<std::wstring> values;
  std::vector<int> find_order;  // another shuffle
};

Workload MakeWorkload() {
  Workload work;
  // The fixed seed repeats the same shuffles on each start, which keeps results comparable between
  // runs of one build.
  std::mt19937 random(2623);
  for (int i = 0; i < kEntries; ++i) {
    wchar_t key[32], value[48];
    // Zero padding gives each key 13 characters (entry 42 is "switch-000042") and makes text order
    // equal numeric order.
    swprintf(key, 32, L"switch-%06d", i);
    swprintf(value, 48, L"value of switch number %d", i);
    work.keys.push_back(key);
    work.values.push_back(value);
  }
  std::vector<int> order(kEntries);
  for (int i = 0; i < kEntries; ++i)
    order[i] = i;
  // One permutation is applied to keys and values alike, so pairs stay together while insertion no
  // longer follows sorted order.
  std::shuffle(order.begin(), order.end(), random);
  std::vector<std::wstring> keys, values;
  for (int i : order) {
    keys.push_back(work.keys[i]);
    values.push_back(work.values[i]);
  }
  work.keys.swap(keys);
  work.values.swap(values);
  work.find_order = order;
  // Still a permutation of 0 to kEntries - 1: each key is looked up exactly once per run, in an
  // order unrelated to its insertion.
  std::shuffle(work.find_order.begin(), work.find_order.end(), random);
  return work;
}

// What a direct caller holding a C string builds: one copy of the text.
CefString Text(const wchar_t* text) {
  return CefString(text, wcslen(text), true);
}

// The direct counterpart of an out-buffer read: the length back and the
// first min(length, size) code units copied.
int CopyOut(const CefString& text, wchar_t* buffer, int size) {
  // No terminator is written, and the full length comes back even when the copy is cut: 28
  // characters with size 10 copy 10 and return 28.
  const int length = static_cast<int>(text.length());
  if (length && size > 0)
    memcpy(buffer, text.c_str(), sizeof(wchar_t) * std::min(length, size));
  return length;
}

// Whether |text| (|length| units, not terminated) is |expected|.
bool Same(const wchar_t* text, int length, const CefString& expected) {
  return length == static_cast<int>(expected.length()) &&
         wmemcmp(text, expected.c_str(), length) == 0;
}

// Whether |dict| holds exactly the entries of |map|, in its order, as the
// W getters read them.
bool HoldsExactly(ZincStrDict* dict, const DirectMap& map) {
  wchar_t key[64], value[64];
  ZincStrDictCursor* cursor = ZincStrDictGetFirst(dict);
  bool same = true;
  auto entry = map.begin();
  do {
    if (entry == map.end()) {
      same = false;
      break;
    }
    same = Same(key, ZincStrDictGetKeyW(cursor, key, 64), entry->first) &&
           Same(value, ZincStrDictGetValueW(cursor, value, 64),
                entry->second);
    ++entry;
  } while (same && ZincStrDictGetNext(dict, cursor));
  ZincStrDictErase(cursor);
  return same && entry == map.end();
}

bool BenchInserts(const Workload& work, const DirectMap& expected) {
  // One fresh dictionary per timed run (plus the warm-up), freed afterwards,
  // so that only the inserts are timed.
  std::vector<ZincStrDict*> dicts;
  for (int i = 0; i <= kRuns; ++i)
    dicts.push_back(ZincStrDictAlloc());
  std::vector<DirectMap> maps(kRuns + 1);
  size_t next_dict = 0, next_map = 0;
  const bench::Pair t = bench::MedianPairNanos(
      [&] {
        ZincStrDict* dict = dicts[next_dict++];
        for (int i = 0; i < kEntries; ++i)
          ZincStrDictInsertW(dict, work.keys[i].c_str(),
                             work.values[i].c_str());
      },
      [&] {
        DirectMap& map = maps[next_map++];
        for (int i = 0; i < kEntries; ++i)
          map[Text(work.keys[i].c_str())] = Text(work.values[i].c_str());
      },
      kEntries, kRuns);
  // Every dictionary filled must hold exactly what was inserted.
  bool right = true;
  for (ZincStrDict* dict : dicts) {
    right &= HoldsExactly(dict, expected);
    ZincStrDictDestory(dict);
  }
  return bench::Report("ZincStrDictInsertW x100000", t,
                       "std::map operator[] + assignment", kGoal,
                       bench::Check(right, "the dictionaries filled"));
}

bool BenchFinds(const Workload& work, ZincStrDict* dict, const DirectMap& map) {
  // Both sides compare every value they read with the one inserted.
  wchar_t buffer[64];
  int wrong = 0, baseline_wrong = 0;
  const bench::Pair t = bench::MedianPairNanos(
      [&] {
        for (int i : work.find_order) {
          const std::wstring& value = work.values[i];
          wrong += ZincStrDictFindW(dict, work.keys[i].c_str(), buffer, 64) !=
                       static_cast<int>(value.size()) ||
                   wmemcmp(buffer, value.c_str(), value.size()) != 0;
        }
      },
      [&] {
        for (int i : work.find_order) {
          const std::wstring& value = work.values[i];
          auto found = map.find(Text(work.keys[i].c_str()));
          baseline_wrong +=
              found == map.end() ||
              CopyOut(found->second, buffer, 64) !=
                  static_cast<int>(value.size()) ||
              wmemcmp(buffer, value.c_str(), value.size()) != 0;
        }
      },
      kEntries, kRuns);
  return bench::Report("ZincStrDictFindW x100000", t,
                       "std::map find + copy out", kGoal,
                       bench::Check(wrong == 0, "the values found"));
}

bool BenchWalk(ZincStrDict* dict, const DirectMap& map) {
  // The walk reads every entry in the map's order: each run's lengths add
  // up and it ends on the map's last entry; both sides sum the lengths
  // they read.
  wchar_t key[64], value[64];
  long long sum = 0, baseline_sum = 0, lengths = 0;
  for (const auto& entry : map)
    lengths += entry.first.length() + entry.second.length();
  int walked = 0;
  bool right = true;
  const bench::Pair t = bench::MedianPairNanos(
      [&] {
        sum = 0;
        walked = 0;
        ZincStrDictCursor* cursor = ZincStrDictGetFirst(dict);
        do {
          sum += ZincStrDictGetKeyW(cursor, key, 64);
          sum += ZincStrDictGetValueW(cursor, value, 64);
          ++walked;
        } while (ZincStrDictGetNext(dict, cursor));
        ZincStrDictErase(cursor);
      },
      [&] {
        baseline_sum = 0;
        for (auto entry = map.begin(); entry != map.end(); ++entry) {
          baseline_sum += CopyOut(entry->first, key, 64);
          baseline_sum += CopyOut(entry->second, value, 64);
        }
      },
      kEntries, kRuns,
      [&] {
        // The last entry read is the map's last.
        const auto last = std::prev(map.end());
        right &= walked == kEntries && sum == lengths &&
                 Same(key, static_cast<int>(last->first.length()),
                      last->first) &&
                 Same(value, static_cast<int>(last->second.length()),
                      last->second);
      });
  right &= HoldsExactly(dict, map);
  return bench::Report("walk: GetNext + GetKeyW + GetValueW", t,
                       "iterator + two copies out", kGoal,
                       bench::Check(right, "the entries walked"));
}

}  // namespace

int main() {
  printf("dictionary benchmarks (%d entries, per entry)\n", kEntries);
  const Workload work = MakeWorkload();
  DirectMap map;
  for (int i = 0; i < kEntries; ++i)
    map[Text(work.keys[i].c_str())] = Text(work.values[i].c_str());
  bool met = BenchInserts(work, map);

  ZincStrDict* dict = ZincStrDictAlloc();
  for (int i = 0; i < kEntries; ++i)
    ZincStrDictInsertW(dict, work.keys[i].c_str(), work.values[i].c_str());
  met &= BenchFinds(work, dict, map);
  met &= BenchWalk(dict, map);
  ZincStrDictDestory(dict);
  return met ? 0 : 1;
}
