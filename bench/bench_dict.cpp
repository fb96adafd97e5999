// ZincStrDict through its W exports against the same work on the
// std::map<CefString, CefString> behind it, called directly: 100,000
// inserts, 100,000 finds and a full walk reading every key and value.
#include <windows.h>
#include <stdio.h>
#include <string.h>

#include <algorithm>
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

bool BenchInserts(const Workload& work) {
  // One fresh dictionary per timed run (plus the warm-up), freed afterwards,
  // so that only the inserts are timed.
  std::vector<ZincStrDict*> dicts;
  // The inclusive bound gives six dictionaries: MedianPairNanos calls each body once to warm up
  // and then kRuns times.
  for (int i = 0; i <= kRuns; ++i)
    dicts.push_back(ZincStrDictAlloc());
  std::vector<DirectMap> maps(kRuns + 1);
  // Each call of a body takes the next unused container, the warm-up index 0. More calls than
  // kRuns + 1 would index past the end.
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
  for (ZincStrDict* dict : dicts)
    ZincStrDictDestory(dict);
  return bench::Report("ZincStrDictInsertW x100000", t.measured,
                       "std::map operator[] + assignment", t.baseline, kGoal);
}

bool BenchFinds(const Workload& work, ZincStrDict* dict, const DirectMap& map) {
  wchar_t buffer[64];
  // Volatile, so the compiler can't drop the reads whose results nobody uses.
  volatile int sink = 0;
  const bench::Pair t = bench::MedianPairNanos(
      [&] {
        for (int i : work.find_order)
          sink += ZincStrDictFindW(dict, work.keys[i].c_str(), buffer, 64);
      },
      [&] {
        for (int i : work.find_order) {
          // Building the CefString key belongs to the timed baseline, since a caller holding a C
          // string would pay for it on each lookup.
          auto found = map.find(Text(work.keys[i].c_str()));
          if (found != map.end())
            sink += CopyOut(found->second, buffer, 64);
        }
      },
      kEntries, kRuns);
  return bench::Report("ZincStrDictFindW x100000", t.measured,
                       "std::map find + copy out", t.baseline, kGoal);
}

bool BenchWalk(ZincStrDict* dict, const DirectMap& map) {
  wchar_t key[64], value[64];
  volatile int sink = 0;
  const bench::Pair t = bench::MedianPairNanos(
      [&] {
        ZincStrDictCursor* cursor = ZincStrDictGetFirst(dict);
        // The cursor is read before it is first advanced, so the walk relies on a dictionary with
        // at least one entry.
        do {
          sink += ZincStrDictGetKeyW(cursor, key, 64);
          sink += ZincStrDictGetValueW(cursor, value, 64);
        } while (ZincStrDictGetNext(dict, cursor));
        ZincStrDictErase(cursor);
      },
      [&] {
        for (auto entry = map.begin(); entry != map.end(); ++entry) {
          sink += CopyOut(entry->first, key, 64);
          sink += CopyOut(entry->second, value, 64);
        }
      },
      kEntries, kRuns);
  return bench::Report("walk: GetNext + GetKeyW + GetValueW", t.measured,
                       "iterator + two copies out", t.baseline, kGoal);
}

}  // namespace

int main() {
  printf("dictionary benchmarks (%d entries, per entry)\n", kEntries);
  const Workload work = MakeWorkload();
  bool met = BenchInserts(work);

  ZincStrDict* dict = ZincStrDictAlloc();
  DirectMap map;
  // Both containers get the same pairs in the same order, untimed, for the find and walk
  // benchmarks to share.
  for (int i = 0; i < kEntries; ++i) {
    ZincStrDictInsertW(dict, work.keys[i].c_str(), work.values[i].c_str());
    map[Text(work.keys[i].c_str())] = Text(work.values[i].c_str());
  }
  // &= still runs the remaining benchmarks after a missed goal, where && would skip them.
  met &= BenchFinds(work, dict, map);
  met &= BenchWalk(dict, map);
  ZincStrDictDestory(dict);
  return met ? 0 : 1;
}
