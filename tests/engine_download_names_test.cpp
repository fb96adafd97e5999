// The names the runtime gives downloads: what a response suggests, always
// reduced to one safe name inside the folder it goes to, and which
// Content-Disposition values ask for a download.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "libcef/net/download_names.h"

namespace {

// The suggested name comes from Content-Disposition, else the URL, and is
// always one name inside the folder it goes to, whatever the server sent.
TEST(DownloadNames, SuggestedNamesStayInTheirFolder) {
  struct Case {
    const char* url;
    const char* disposition;
    std::wstring name;
  };
  const std::vector<Case> cases = {
      {"http://h/a/report.pdf?x=1#f", "", L"report.pdf"},
      {"http://h/a/%C3%A9t%C3%A9.txt", "", L"\u00e9t\u00e9.txt"},
      {"http://h/x", "attachment; filename=\"plain.txt\"", L"plain.txt"},
      {"http://h/x", "attachment; filename=token.bin", L"token.bin"},
      {"http://h/x", "attachment; filename=\"q\\\"uote.txt\"",
       L"q_uote.txt"},
      {"http://h/x",
       "attachment; filename=\"fallback.txt\"; "
       "filename*=UTF-8''%C3%A9t%C3%A9%20%E6%96%87.txt",
       L"\u00e9t\u00e9 \u6587.txt"},
      {"http://h/x", "attachment; filename*=iso-8859-1'en'%E9t%E9.txt",
       L"\u00e9t\u00e9.txt"},
      {"http://h/x", "attachment; filename=\"\xC3\xA9t\xC3\xA9.txt\"",
       L"\u00e9t\u00e9.txt"},  // raw UTF-8
      {"http://h/x", "attachment; filename=\"caf\xE9.txt\"",
       L"caf\u00e9.txt"},  // raw Latin-1
      {"http://h/x", "attachment; filename=\"../../evil.txt\"", L"evil.txt"},
      {"http://h/x", "attachment; filename=\"..\\\\..\\\\evil.dll\"",
       L"evil.dll"},
      {"http://h/x", "attachment; filename=\"C:\\\\Windows\\\\x.dll\"",
       L"x.dll"},
      {"http://h/x", "attachment; filename=\"%2e%2e%2fup.txt\"", L"up.txt"},
      {"http://h/x", "attachment; filename=\"a<b>c:d|e?f*.txt\"",
       L"a_b_c_d_e_f_.txt"},
      {"http://h/x", "attachment; filename=\"CON.txt\"", L"_CON.txt"},
      {"http://h/x", "attachment; filename=\"lpt1\"", L"_lpt1"},
      {"http://h/x", "attachment; filename=\"  name.txt. . \"", L"name.txt"},
      {"http://h/x", "attachment; filename=\"..\"", L"x"},
      {"http://h/dir/", "attachment; filename=\"\"", L"h"},
      {"http://127.0.0.1:8080/", "", L"127.0.0.1"},
      {"data:text/plain,hello", "", L"download"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.url) + " | " + c.disposition);
    EXPECT_EQ(engine::SuggestedFileName(c.url, c.disposition), c.name);
  }
}

TEST(DownloadNames, AttachmentDisposition) {
  struct Case {
    const char* disposition;
    bool attachment;
  };
  const std::vector<Case> cases = {
      {"attachment", true},
      {"Attachment; filename=a.txt", true},
      {"inline", false},
      {"inline; filename=a.txt", false},
      {"", false},
      {"filename=a.txt", false},
      {"unknown-type", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.disposition);
    EXPECT_EQ(engine::IsAttachmentDisposition(c.disposition), c.attachment);
  }
}

}  // namespace
