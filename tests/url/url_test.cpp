// The public classes: components and their places, bases, encodings, relative references.
#include "pagescan/url.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "support/generated_texts.h"

namespace pagescan::tests {
namespace {

using std::string_view;

constexpr string_view kNone = "(none)";

string_view orNone(const std::optional<string_view>& part) {
  return part.value_or(kNone);
}

struct ComponentCase {
  string_view text;
  string_view scheme, username, password, host, port, path, query, fragment;
};

constexpr ComponentCase kComponents[] = {
    {"https://user:pass@example.com:8080/dir/page?query#fragment", "https", "user", "pass",
     "example.com", "8080", "/dir/page", "query", "fragment"},
    {"HTTP://EXAMPLE.com:80", "http", "", "", "example.com", kNone, "/", kNone, kNone},
    {"http://:p@h/?#", "http", "", "p", "h", kNone, "/", "", ""},
    {"http://u@h/", "http", "u", "", "h", kNone, "/", kNone, kNone},
    {"http://[1:0::2]:81/", "http", "", "", "[1::2]", "81", "/", kNone, kNone},
    {"file:///C|/x", "file", "", "", "", kNone, "/C:/x", kNone, kNone},
    {"s://h", "s", "", "", "h", kNone, "", kNone, kNone},
    {"s:///p", "s", "", "", "", kNone, "/p", kNone, kNone},
    {"s:/.//p", "s", "", "", kNone, kNone, "//p", kNone, kNone},
    {"mailto:user@example.com?subject=x#y", "mailto", "", "", kNone, kNone, "user@example.com",
     "subject=x", "y"},
    {"data:,", "data", "", "", kNone, kNone, ",", kNone, kNone},
};

TEST(Url, HandsOutItsComponents) {
  for (const ComponentCase& row : kComponents) {
    const testing::ScopedTrace trace("", 0, std::string(row.text));
    const std::optional<Url> url = Url::parse(row.text);
    ASSERT_TRUE(url);
    EXPECT_EQ(url->scheme(), row.scheme);
    EXPECT_EQ(url->username(), row.username);
    EXPECT_EQ(url->password(), row.password);
    EXPECT_EQ(orNone(url->host()), row.host);
    EXPECT_EQ(orNone(url->port()), row.port);
    EXPECT_EQ(url->path(), row.path);
    EXPECT_EQ(orNone(url->query()), row.query);
    EXPECT_EQ(orNone(url->fragment()), row.fragment);
    EXPECT_EQ(url->isSpecial(),
              row.scheme == "http" || row.scheme == "https" || row.scheme == "file");
    EXPECT_EQ(url->hasOpaquePath(), row.scheme == "mailto" || row.scheme == "data");
  }
}

// The drawing in the header, mark by mark.
TEST(Url, TellsWhereItsComponentsAre) {
  const std::string text = "https://user:pass@example.com:8080/dir/page?query#fragment";
  const UrlOffsets at = Url::parse(text)->offsets();
  EXPECT_EQ(at.schemeEnd, text.find(':'));
  EXPECT_EQ(at.usernameBegin, text.find("user"));
  EXPECT_EQ(at.usernameEnd, text.find(":pass"));
  EXPECT_EQ(at.hostBegin, text.find("example"));
  EXPECT_EQ(at.hostEnd, text.find(":8080"));
  EXPECT_EQ(at.pathBegin, text.find("/dir"));
  EXPECT_EQ(at.queryBegin, text.find('?'));
  EXPECT_EQ(at.fragmentBegin, text.find('#'));
}

struct ResolveCase {
  string_view base, url;
  std::optional<string_view> expected;
};

constexpr ResolveCase kResolving[] = {
    {"http://h/a/b/c?q#f", "../x", "http://h/a/x"},
    {"http://h/a/b/c?q#f", "", "http://h/a/b/c?q"},
    {"http://h/a/b/c?q#f", "#g", "http://h/a/b/c?q#g"},
    {"http://h/a/b/c?q#f", "?r", "http://h/a/b/c?r"},
    {"http://h/a/b/c?q#f", "x y", "http://h/a/b/x%20y"},
    {"http://h/a/b/c?q#f", " \thtt\nps:\\\\x ", "https://x/"},
    {"http://h/a", "//H2", "http://h2/"},
    {"http://h/a", "http://a b/", std::nullopt},
    {"mailto:x", "y", std::nullopt},
    {"mailto:x", "#y", "mailto:x#y"},
    {"", "http://h", "http://h/"},
    {"", "x", std::nullopt},
    {"no URL", "http://h", std::nullopt},
    {"http://h/", "\xFF\xC3\xA9", "http://h/%EF%BF%BD%C3%A9"},
    // Decoding comes before tabs are dropped.
    {"http://h/", "\xC3\t\xA9", "http://h/%EF%BF%BD%EF%BF%BD"},
};

TEST(Url, Resolves) {
  for (const ResolveCase& row : kResolving) {
    const std::optional<std::string> url = resolve(row.url, row.base);
    EXPECT_EQ(url.has_value(), row.expected.has_value()) << row.url;
    if (url && row.expected) {
      EXPECT_EQ(*url, *row.expected);
    }
  }
}

TEST(Base, WithoutAUrlResolvesAbsoluteUrlsOnly) {
  const Base none;
  EXPECT_EQ(none.url(), nullptr);
  EXPECT_EQ(none.resolve("http://h/a"), "http://h/a");
  EXPECT_EQ(none.resolve("/a"), std::nullopt);
  EXPECT_FALSE(Base::parse("/a"));
}

TEST(Base, OutlivesTheTextThatItWasParsedFrom) {
  std::string text = "http://h/a/b";
  const Base base = Base::parse(text).value();
  const Base copy = base;
  text.assign(text.size(), 'x');
  EXPECT_EQ(copy.resolve("c"), "http://h/a/c");
  EXPECT_EQ(copy.url()->href(), "http://h/a/b");
}

struct EncodingCase {
  string_view label, url, expected;
};

constexpr EncodingCase kEncodings[] = {
    {"UTF-8", "?\u00E4", "http://h/?%C3%A4"},
    {"windows-1252", "\u00E4?\u00E4#\u00E4", "http://h/%C3%A4?%E4#%C3%A4"},
    {" Latin1 ", "?\u00E4", "http://h/?%E4"},
    {"windows-1252", "?\u0436", "http://h/?%26%231078%3B"},
    {"no label", "?\u00E4", "http://h/?%C3%A4"},
    {"utf-16", "?\u00E4", "http://h/?%C3%A4"},
    {"windows-1252", "ws://h/?\u00E4", "ws://h/?%C3%A4"},
    {"windows-1252", "s://h/?\u00E4", "s://h/?%C3%A4"},
};

TEST(Url, WritesQueriesInTheEncodingOfThePage) {
  for (const EncodingCase& row : kEncodings) {
    EXPECT_EQ(resolve(row.url, "http://h/", row.label), row.expected) << row.label;
    const std::optional<Url> base = Url::parse("http://h/");
    EXPECT_EQ(Url::parse(row.url, *base, row.label)->href(), row.expected) << row.label;
  }
}

struct RelativeCase {
  string_view url, base, expected;
};

constexpr RelativeCase kRelative[] = {
    {"http://h/a/b", "http://h/a/c", "b"},       {"http://h/a/b/c", "http://h/a/c", "b/c"},
    {"http://h/a/b", "http://h/a/c/d", "../b"},  {"http://h/", "http://h/a/c/d", "../../"},
    {"http://h/a/", "http://h/a/c", "./"},       {"http://h/a/b?q#f", "http://h/a/b?q", "#f"},
    {"http://h/a/b?q", "http://h/a/b", "?q"},    {"http://h/a/b", "http://h/a/b?q", "b"},
    {"http://h/a/b", "http://h/a/b", "b"},       {"http://h/", "http://h/?q", "./"},
    {"http://h/x:y", "http://h/a", "./x:y"},     {"http://h//x", "http://h/a", ".//x"},
    {"http://h/a", "https://h/a", "http://h/a"}, {"http://h/a", "http://h:81/a", "http://h/a"},
    {"data:,x", "data:,y", "data:,x"},           {"s://h", "s://h/a", "s://h"},
};

TEST(Url, IsWrittenRelativeToABase) {
  for (const RelativeCase& row : kRelative) {
    const Url base = Url::parse(row.base).value();
    EXPECT_EQ(Url::parse(row.url)->relativeTo(base), row.expected) << row.url;
  }
}

TEST(Url, RelativeReferencesResolveToTheUrl) {
  RandomTexts random;
  const std::vector<string_view> pieces = {
      "/", "a", "b", "..", "?q", "#f", ":", "C:", "%2e", "//", ".", "x", "", "|", "\\"};
  for (const std::string start : {"http://h/", "file:///", "file:///C:/", "s:/", "s://h", "s:"}) {
    for (int i = 0; i < 3000; ++i) {
      const std::optional<Url> url = Url::parse(start + random.text(pieces, 6));
      const std::optional<Url> base = Url::parse(start + random.text(pieces, 6));
      if (!url || !base) continue;
      const std::string reference = url->relativeTo(*base);
      EXPECT_FALSE(reference.empty());
      ASSERT_EQ(Url::parse(reference, *base)->href(), url->href()) << base->href();
    }
  }
}

}  // namespace
}  // namespace pagescan::tests
