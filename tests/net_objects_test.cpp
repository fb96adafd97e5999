// The request, response and post-data exports on objects the host makes:
// text in both directions under the run's code page (the first-party URL as
// UTF-8), the out-buffer rule, header maps with repeated names, elements
// and their references, CEF's argument order for bytes, and what null
// handles and negative sizes do. The runtime is not started here, so the
// global request context does not exist yet.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "control/cef_control.h"
#include "support/test_support.h"
#include "zincaro.h"

namespace {

using test_support::CodePageTest;

// A getter's text by the out-buffer rule: length first, then the bytes.
template <class Handle>
std::string Get(int (*getter)(Handle*, char*, int), Handle* handle) {
  int length = getter(handle, nullptr, 0);
  std::string text(static_cast<size_t>(length > 0 ? length : 0), '\0');
  if (length > 0)
    EXPECT_EQ(getter(handle, &text[0], length), length);
  return text;
}

class NetObjectsTest : public CodePageTest {
 protected:
  void SetUp() override {
    CodePageTest::SetUp();
    for (const char* type : kTypes)
      at_start_.push_back(cef_control::LiveObjectCount(type));
  }
  void TearDown() override {
    for (size_t i = 0; i < at_start_.size(); ++i)
      EXPECT_EQ(cef_control::LiveObjectCount(kTypes[i]), at_start_[i])
          << kTypes[i];
  }
  static constexpr const char* kTypes[] = {"CefRequest", "CefResponse",
                                           "CefPostData",
                                           "CefPostDataElement"};
  std::vector<int> at_start_;
};

TEST_F(NetObjectsTest, RequestTextsRoundTripInTheCodePage) {
  ZincRequest* request = ZincRequestCreate();
  ASSERT_TRUE(request);
  EXPECT_FALSE(ZincRequestIsReadOnly(request));
  // A new request: no body, no URL, GET.
  EXPECT_EQ(ZincRequestGetPostData(request), nullptr);
  EXPECT_EQ(ZincRequestGetURL(request, nullptr, 0), 0);
  EXPECT_EQ(Get(ZincRequestGetMethod, request), "GET");

  std::string url = "http://host/" + facts_.present_bytes;
  struct Case {
    void (*set)(ZincRequest*, const char*);
    int (*get)(ZincRequest*, char*, int);
    std::string in;
    std::string out;
  };
  const Case kCases[] = {
      {ZincRequestSetURL, ZincRequestGetURL, url, url},
      {ZincRequestSetMethod, ZincRequestGetMethod, "PUT", "PUT"},
      // The first party is taken as UTF-8 and read back as ANSI.
      {ZincRequestSetFirstPartyForCookies, ZincRequestGetFirstPartyForCookies,
       "http://first/" + facts_.present_utf8,
       "http://first/" + facts_.present_bytes},
  };
  for (const Case& c : kCases) {
    c.set(request, c.in.c_str());
    EXPECT_EQ(Get(c.get, request), c.out);
    // A null text is an empty one, which CEF refuses (the text is
    // required): the text stays.
    c.set(request, nullptr);
    EXPECT_EQ(c.get(request, nullptr, 0), static_cast<int>(c.out.size()));
  }
  ZincRequestsetReferrerURL(request, url.c_str(),
                            REFERRER_POLICY_NEVER);
  EXPECT_EQ(Get(ZincRequestGetReferrer, request), url);
  EXPECT_EQ(ZincRequestGetReferrerPolicy(request), REFERRER_POLICY_NEVER);
  ZincRequestSetFlags(request, UR_FLAG_SKIP_CACHE | UR_FLAG_NO_RETRY_ON_5XX);
  EXPECT_EQ(ZincRequestGetFlags(request),
            UR_FLAG_SKIP_CACHE | UR_FLAG_NO_RETRY_ON_5XX);
  EXPECT_EQ(ZincRequestGetResourceType(request), RT_SUB_RESOURCE);

  // Out-buffer rule: a short buffer gets a prefix, no terminator.
  ZincRequestSetURL(request, "http://a/bcdef");
  char buffer[8];
  memset(buffer, '#', sizeof(buffer));
  EXPECT_EQ(ZincRequestGetURL(request, buffer, 4), 14);
  EXPECT_EQ(std::string(buffer, 8), "http####");
  ZincRelease(request);
}

TEST_F(NetObjectsTest, ResponseFieldsAndEmptyTexts) {
  ZincResponse* response = ZincResponseCreate();
  ASSERT_TRUE(response);
  char buffer[4] = {'x', 'x', 'x', 'x'};
  EXPECT_EQ(ZincResponseGetMimeType(response, buffer, 4), 0);
  EXPECT_EQ(ZincResponseGetStatusText(response, buffer, 4), 0);
  EXPECT_EQ(std::string(buffer, 4), "xxxx");
  EXPECT_EQ(ZincResponseGetStatus(response), 0);
  ZincResponseSetStatus(response, 404);
  ZincResponseSetStatusText(response, facts_.present_bytes.c_str());
  ZincResponseSetMimeType(response, "text/html");
  EXPECT_EQ(ZincResponseGetStatus(response), 404);
  EXPECT_EQ(Get(ZincResponseGetStatusText, response), facts_.present_bytes);
  EXPECT_EQ(Get(ZincResponseGetMimeType, response), "text/html");
  EXPECT_FALSE(ZincResponseIsReadOnly(response));
  ZincRelease(response);
}

TEST_F(NetObjectsTest, HeaderMapsKeepRepeatedNames) {
  ZincRequest* request = ZincRequestCreate();
  ZincResponse* response = ZincResponseCreate();
  ZincStrDictEx* map = ZincStrDictExAlloc();
  ZincStrDictExInsertA(map, "Accept", "a");
  ZincStrDictExInsertA(map, "X-Two", "1");
  ZincStrDictExInsertA(map, "X-Two", facts_.present_bytes.c_str());
  ZincRequestSetHeaderMap(request, map);
  ZincResponseSetHeaderMap(response, map);
  ZincStrDictExDestory(map);  // Only read by the setters.
  for (ZincStrDictEx* got :
       {ZincRequestGetHeaderMap(request), ZincResponseGetHeaderMap(response)}) {
    ASSERT_TRUE(got);
    EXPECT_EQ(ZincStrDictExGetBound(got), 3);
    ZincStrVector* values = ZincStrDictExFindA(got, "X-Two", nullptr);
    ASSERT_TRUE(values);
    ASSERT_EQ(ZincStrVectorGetBound(values), 2);
    char value[16] = {};
    ZincStrVectorGetElementA(values, 1, value, sizeof(value));
    EXPECT_EQ(std::string(value), facts_.present_bytes);
    ZincStrVectorDestory(values);
    ZincStrDictExDestory(got);
  }
  // A null map changes nothing.
  ZincRequestSetHeaderMap(request, nullptr);
  ZincStrDictEx* kept = ZincRequestGetHeaderMap(request);
  EXPECT_EQ(ZincStrDictExGetBound(kept), 3);
  ZincStrDictExDestory(kept);
  ZincRelease(request);
  ZincRelease(response);
}

struct SeenElement {
  unsigned int count;
  unsigned int index;
  ZincPostDataElement* element;
  void* user;
};

void ZINC_CALLBACK RecordElement(unsigned int count, unsigned int index,
                                 ZincPostDataElement* element, void* user) {
  static_cast<std::vector<SeenElement>*>(user)->push_back(
      {count, index, element, user});
}

TEST_F(NetObjectsTest, ElementsReachTheCallbackWithAReferenceEach) {
  ZincPostData* body = ZincPostDataCreate();
  ASSERT_TRUE(body);
  std::vector<SeenElement> seen;
  // Empty: once, with count 0 and a null element; null post data: never.
  ZincPostDataGetElements(body, RecordElement, &seen);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].count, 0u);
  EXPECT_EQ(seen[0].index, 0u);
  EXPECT_EQ(seen[0].element, nullptr);
  EXPECT_EQ(seen[0].user, &seen);
  seen.clear();
  ZincPostDataGetElements(nullptr, RecordElement, &seen);
  EXPECT_TRUE(seen.empty());

  // Each element told apart by its byte count (i + 1), since the same
  // element may come back in another wrapper.
  ZincPostDataElement* elements[3];
  for (unsigned int i = 0; i < 3; ++i) {
    elements[i] = ZincPostDataElementCreate();
    ZincPostDataElementSetToBytes(elements[i], i + 1, "abc");
    EXPECT_TRUE(ZincPostDataAddElement(body, elements[i]));
  }
  EXPECT_FALSE(ZincPostDataAddElement(body, elements[0]));  // already in
  EXPECT_EQ(ZincPostDataGetElementCount(body), 3u);
  ZincPostDataGetElements(body, RecordElement, &seen);
  ASSERT_EQ(seen.size(), 3u);
  for (unsigned int i = 0; i < 3; ++i) {
    EXPECT_EQ(seen[i].count, 3u);
    EXPECT_EQ(seen[i].index, i);
    EXPECT_EQ(ZincPostDataElementGetBytesCount(seen[i].element), i + 1);
  }
  // The body, the test and the callback's reference: once the body and the
  // test let go, the callback's reference is the last one.
  ZincPostDataRemoveElements(body);
  EXPECT_EQ(ZincPostDataGetElementCount(body), 0u);
  EXPECT_FALSE(ZincPostDataRemoveElement(body, elements[0]));
  for (int i = 0; i < 3; ++i) {
    ZincRelease(elements[i]);
    EXPECT_TRUE(ZincHasOenRef(seen[i].element));
    ZincRelease(seen[i].element);
  }
  // Copy and Destory neither copy nor release.
  EXPECT_EQ(ZincPostDataCopy(body), nullptr);
  ZincPostDataDestory(body);
  EXPECT_TRUE(ZincHasOenRef(body));
  ZincRelease(body);
}

TEST_F(NetObjectsTest, RequestBodyIsSharedNotConsumed) {
  ZincRequest* request = ZincRequestCreate();
  ZincPostData* body = ZincPostDataCreate();
  ZincRequestSetPostData(request, body);
  ZincRequestSetPostData(request, nullptr);  // cannot remove it
  ZincPostData* got = ZincRequestGetPostData(request);
  ASSERT_TRUE(got);
  // The same body, not a copy: what is added to one shows in the other.
  ZincPostDataElement* element = ZincPostDataElementCreate();
  EXPECT_TRUE(ZincPostDataAddElement(body, element));
  EXPECT_EQ(ZincPostDataGetElementCount(got), 1u);
  ZincRelease(element);
  ZincRelease(got);
  ZincRelease(body);
  ZincRelease(request);
}

TEST_F(NetObjectsTest, ElementBytesFileAndEmpty) {
  ZincPostDataElement* element = ZincPostDataElementCreate();
  EXPECT_EQ(ZincPostDataElementGetType(element), PDE_TYPE_EMPTY);
  const char kBytes[] = {'a', '\0', 'b', 'c', '\xff'};
  ZincPostDataElementSetToBytes(element, 5, kBytes);
  EXPECT_EQ(ZincPostDataElementGetType(element), PDE_TYPE_BYTES);
  EXPECT_EQ(ZincPostDataElementGetBytesCount(element), 5u);
  char out[8] = {};
  // A smaller buffer gets that many bytes.
  EXPECT_EQ(ZincPostDataElementGetBytes(element, 3, out), 3);
  EXPECT_EQ(std::string(out, 3), std::string(kBytes, 3));
  EXPECT_EQ(ZincPostDataElementGetBytes(element, 8, out), 5);
  EXPECT_EQ(std::string(out, 5), std::string(kBytes, 5));
  // Negative sizes touch nothing.
  ZincPostDataElementSetToBytes(element, -1, kBytes);
  EXPECT_EQ(ZincPostDataElementGetBytesCount(element), 5u);
  EXPECT_EQ(ZincPostDataElementGetBytes(element, -1, out), 0);

  std::string file = "C:\\data\\" + facts_.present_bytes + ".bin";
  ZincPostDataElementSetToFile(element, file.c_str());
  EXPECT_EQ(ZincPostDataElementGetType(element), PDE_TYPE_FILE);
  EXPECT_EQ(Get(ZincPostDataElementGetFile, element), file);
  EXPECT_EQ(ZincPostDataElementGetBytesCount(element), 0u);
  ZincPostDataElementSetToEmpty(element);
  EXPECT_EQ(ZincPostDataElementGetType(element), PDE_TYPE_EMPTY);
  EXPECT_EQ(ZincPostDataElementGetFile(element, nullptr, 0), 0);
  EXPECT_FALSE(ZincPostDataElementIsReadOnly(element));
  EXPECT_EQ(ZincPostDataElementCopy(element), nullptr);
  ZincPostDataElementDestory(element);
  EXPECT_TRUE(ZincHasOenRef(element));
  ZincRelease(element);
}

TEST_F(NetObjectsTest, NullHandlesDoNothing) {
  char buffer[4] = {'x', 'x', 'x', 'x'};
  EXPECT_EQ(ZincRequestGetURL(nullptr, buffer, 4), 0);
  EXPECT_EQ(ZincRequestGetMethod(nullptr, buffer, 4), 0);
  EXPECT_EQ(ZincRequestGetReferrer(nullptr, buffer, 4), 0);
  EXPECT_EQ(ZincRequestGetFirstPartyForCookies(nullptr, buffer, 4), 0);
  EXPECT_EQ(ZincResponseGetStatusText(nullptr, buffer, 4), 0);
  EXPECT_EQ(ZincResponseGetMimeType(nullptr, buffer, 4), 0);
  EXPECT_EQ(ZincPostDataElementGetFile(nullptr, buffer, 4), 0);
  EXPECT_EQ(ZincPostDataElementGetBytes(nullptr, 4, buffer), 0);
  EXPECT_EQ(std::string(buffer, 4), "xxxx");
  EXPECT_EQ(ZincRequestIsReadOnly(nullptr), 0);
  EXPECT_EQ(ZincRequestGetPostData(nullptr), nullptr);
  EXPECT_EQ(ZincRequestGetHeaderMap(nullptr), nullptr);
  EXPECT_EQ(ZincRequestGetFlags(nullptr), 0);
  EXPECT_EQ(ZincRequestGetReferrerPolicy(nullptr), 0);
  EXPECT_EQ(ZincRequestGetResourceType(nullptr), 0);
  EXPECT_EQ(ZincResponseIsReadOnly(nullptr), 0);
  EXPECT_EQ(ZincResponseGetStatus(nullptr), 0);
  EXPECT_EQ(ZincResponseGetHeaderMap(nullptr), nullptr);
  EXPECT_EQ(ZincPostDataIsReadOnly(nullptr), 0);
  EXPECT_EQ(ZincPostDataHasExcludedElements(nullptr), 0);
  EXPECT_EQ(ZincPostDataGetElementCount(nullptr), 0u);
  EXPECT_EQ(ZincPostDataAddElement(nullptr, nullptr), 0);
  EXPECT_EQ(ZincPostDataRemoveElement(nullptr, nullptr), 0);
  EXPECT_EQ(ZincPostDataElementIsReadOnly(nullptr), 0);
  EXPECT_EQ(ZincPostDataElementGetType(nullptr), 0);
  EXPECT_EQ(ZincPostDataElementGetBytesCount(nullptr), 0u);
  ZincRequestSetURL(nullptr, "x");
  ZincRequestSetMethod(nullptr, "x");
  ZincRequestsetReferrerURL(nullptr, "x", 0);
  ZincRequestSetPostData(nullptr, nullptr);
  ZincRequestSetHeaderMap(nullptr, nullptr);
  ZincRequestSetFlags(nullptr, 1);
  ZincRequestSetFirstPartyForCookies(nullptr, "x");
  ZincResponseSetStatus(nullptr, 1);
  ZincResponseSetStatusText(nullptr, "x");
  ZincResponseSetMimeType(nullptr, "x");
  ZincResponseSetHeaderMap(nullptr, nullptr);
  ZincPostDataRemoveElements(nullptr);
  ZincPostDataElementSetToEmpty(nullptr);
  ZincPostDataElementSetToFile(nullptr, "x");
  ZincPostDataElementSetToBytes(nullptr, 1, "x");
  ZincAuthCallbackContinue(nullptr, "user", "password");
  ZincAuthCallbackCancel(nullptr);
  // Before start-up there is no global request context.
  EXPECT_EQ(ZincRequestContextGetGlobalContext(), nullptr);
}

}  // namespace
