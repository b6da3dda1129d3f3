// Every allocation of every call of the page reader fails once. Nothing but std::bad_alloc comes
// out, nothing leaks, and what was there before answers as it did.
#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "pagescan/edits.h"
#include "pagescan/page.h"
#include "pagescan/style_sheet.h"
#include "pagescan/url.h"
#include "support/allocation_count.h"
#include "support/allocation_failure.h"
#include "support/placement.h"

namespace pagescan::tests {
namespace {

// Does its work and tells what came of it.
using Action = std::function<std::string()>;

// What an action gives with one allocation failing; none when it was stopped. `failed` receives
// whether it made so many allocations at all.
std::optional<std::string> runFailing(const Action& action, std::size_t succeeding, bool& failed) {
  FailingAllocation failing(succeeding);
  std::optional<std::string> result;
  try {
    result = action();
  } catch (const std::bad_alloc&) {
  } catch (const std::exception& error) {
    ADD_FAILURE() << "threw " << error.what();
  }
  failed = failing.stop();
  return result;
}

// Fails each allocation in turn and returns how many there are. An action that does not need the
// one that fails gives its whole answer.
std::size_t failEachAllocation(const Action& action) {
  const std::string expected = action();
  for (std::size_t succeeding = 0;; ++succeeding) {
    const std::ptrdiff_t before = blocksInUse();
    bool failed = false;
    {
      const std::optional<std::string> result = runFailing(action, succeeding, failed);
      EXPECT_TRUE(failed || result) << "stopped, though nothing failed";
      EXPECT_EQ(result.value_or(expected), expected);
    }
    EXPECT_EQ(blocksInUse(), before) << "after " << succeeding << " allocations";
    if (!failed || testing::Test::HasFailure()) return succeeding;
  }
}

// Every answer about a reference.
template <typename Reader>
std::string answersOf(const Reader& reader, const Reference& reference) {
  return std::string(reader.raw(reference)) + "|" + reader.value(reference) + "|" +
         reader.url(reference).value_or("none") + "\n";
}

template <typename Reader>
std::string answersOf(const Reader& reader) {
  std::string result(reader.encoding());
  for (const Reference& reference : reader.references()) result += answersOf(reader, reference);
  return result;
}

std::string everythingOf(const Page& page) {
  std::string result = answersOf(page) + page.base();
  const LineIndex lines(page);
  for (const Reference& reference : page.references()) {
    result += page.element(reference) + " " + std::string(page.attribute(reference)) + " " +
              std::to_string(lines.at(reference.span.begin).line) + "\n";
  }
  return result;
}

constexpr std::string_view kOwnPlaces =
    "standard\thtml\tx-picture\tsource-of-a-picture\turl\tload\t\n"
    "standard\thtml\timg\tdata-a-name-of-our-own\tsrcset\tmetadata\t\n";

constexpr std::string_view kPage = R"page(<!DOCTYPE html><html><head>
<base href=/a/directory/that/is/longer/than/a/string/holds/>
<meta http-equiv=refresh content="5; url=a%20page?q=é&amp;b#c">
<link rel="stylesheet preload" as=image href="&#x61;&eacute;.css" imagesrcset="a 1x, b 2x">
<style>@import "a sheet"; a { b: url(\61 b), url("c\
d") }</style>
<script type=importmap>{"imports": {"a name": "./a/module\u0061.js"}}</script>
<script type=application/ld+json>{"@id": "http://other.example.com/", "url": "\/a"}</script>
<script type=speculationrules>{"prefetch": [{"urls": ["a", "b"]}]}</script>
</head><body background="a picture"><p style="a: url('b&amp;c')">
<a href="http://bücher.example/a?b=é" ping="a b">x<b><i><p></b>y</i>
<picture><source srcset="a 1x, b 2x"><img src="a&quot;b" data-src=lazy srcset="x,y" alt=z></picture>
<noscript><img src="&amp;in-a-noscript"><link rel=icon href=x></noscript>
<iframe srcdoc="<base href=b/><img src=&quot;&amp;amp;a&quot;><style>a{b:url(c)}</style>"></iframe>
<svg><style>a { b: url(c&#38;d) }<!-- --> e { f: url("g") }</style><image xlink:href=a />
<feImage href="b"/></svg><math><mi href=a></mi></math><template><img src=t></template>
<form action="a"><input type=image src=b formaction=c></form><table><img src=out><tr><td>
<x-picture source-of-a-picture="own" other-attribute="1"></x-picture>
<img data-a-name-of-our-own="a 1x, b 2x"><applet archive="a,b"></applet>
</body></html>)page";

std::string wide(std::string_view text) {
  std::string result = "\xFF\xFE";
  for (const char c : text) {
    result += c;
    result += '\0';
  }
  return result;
}

struct PageRow {
  Here here;
  std::string_view charset;
  bool scripting;
  bool isWide = false;
};

constexpr PageRow kPages[] = {
    {HERE, "", true},           {HERE, "utf-8", false},  {HERE, "windows-1252", true},
    {HERE, "shift_jis", false}, {HERE, "gb18030", true}, {HERE, "iso-2022-jp", false},
    {HERE, "utf-16be", true},   {HERE, "", false, true}, {HERE, "iso-2022-kr", true},
};

class PageAllocationFailure : public testing::TestWithParam<PageRow> {
 protected:
  PageAllocationFailure() : bytes_(GetParam().isWide ? wide(kPage) : std::string(kPage)) {
    options_.url = "http://www.example.com/news/2024/index.html";
    options_.charset = GetParam().charset;
    options_.scripting = GetParam().scripting;
    options_.profiles = kLazyProfile | kMetaProfile | kDataProfile;
    options_.places = &places_;
  }

  const testing::ScopedTrace trace_{GetParam().here.file, GetParam().here.line, "this row"};
  const std::string bytes_;
  const Places places_ = Places::parse(kOwnPlaces).value();
  PageOptions options_;
};

TEST_P(PageAllocationFailure, OfReading) {
  EXPECT_GT(failEachAllocation([&] {
              const Page page(bytes_, options_);
              return std::to_string(page.references().size());
            }),
            0U);
}

TEST_P(PageAllocationFailure, OfAskingLeavesThePageAsItWas) {
  const Page page(bytes_, options_);
  failEachAllocation([&] { return everythingOf(page); });
}

TEST_P(PageAllocationFailure, OfReadingAsASheet) {
  StyleSheetOptions options;
  options.url = options_.url;
  options.charset = options_.charset;
  failEachAllocation([&] {
    const StyleSheet sheet(bytes_, options);
    return answersOf(sheet) + std::to_string(LineIndex(sheet).at(0).line);
  });
}

TEST_P(PageAllocationFailure, OfEditing) {
  const Page page(bytes_, options_);
  std::vector<Edit> edits;
  for (std::size_t i = 0; i < page.references().size(); ++i) {
    edits.push_back({i, "https://e.test/\xE2\x82\xAC?a&b", page.value(page.references()[i])});
  }
  failEachAllocation([&] { return applyEdits(page, edits).bytes; });
}

INSTANTIATE_TEST_SUITE_P(Encodings, PageAllocationFailure, testing::ValuesIn(kPages));

// As many of everything as make each list grow.
TEST(PageReaderAllocationFailure, OfLargePages) {
  constexpr std::string_view kPieces[] = {
      "<a href=a>",
      "<div><b><i><svg><g>",
      "<img srcset='a 1x, b 2x' ping='a b'>",
      "<x-a b=c>",
      "<p style='a:url(b&amp;)'>",
      "<svg><style>a{b:url(c&amp;)}</style></svg>",
      "<iframe srcdoc='<iframe srcdoc=&quot;<a href=a>&quot;>'></iframe>",
      "<noscript><img src=a></noscript>",
      "<template><table><tr><td>",
  };
  for (const std::string_view piece : kPieces) {
    std::string text;
    for (int i = 0; i < 60; ++i) text += piece;
    SCOPED_TRACE(piece);
    failEachAllocation([&] { return std::to_string(Page(text).references().size()); });
  }
}

TEST(PageReaderAllocationFailure, OfManyAttributesAndNames) {
  std::string text = "<img ";
  for (int i = 0; i < 300; ++i) text += "attribute-" + std::to_string(i) + "=value ";
  text += "src=x>";
  for (int i = 0; i < 300; ++i) text += "<element-" + std::to_string(i) + ">";
  failEachAllocation([&] { return std::to_string(Page(text).references().size()); });
}

TEST(PageReaderAllocationFailure, OfTablesOfPlaces) {
  for (const std::string_view text :
       {kOwnPlaces, std::string_view("standard\thtml\timg\tsrc\turl\tno-kind-of-this-name\t\n")}) {
    EXPECT_GT(failEachAllocation([&] {
                std::string error;
                const std::optional<Places> places = Places::parse(text, &error);
                return places ? "a table" : error;
              }),
              0U);
  }
}

TEST(PageReaderAllocationFailure, OfSheets) {
  constexpr std::string_view kSheet =
      "@charset \"shift_jis\"; @import 'a sheet' layer(x); @namespace url(http://a/);\n"
      "a { b: url( c\\64 ), url(\"d\\\ne\"), image-set('f' 1x, \"g\" 2x) } /* url(no) */\n"
      "@font-face { src: url(\x83\x5C.woff) format('woff') }";
  for (const std::string& text : {std::string(kSheet), wide(kSheet)}) {
    EXPECT_GT(failEachAllocation([&] {
                StyleSheetOptions options;
                options.url = "http://www.example.com/a/directory/of/styles/style.css";
                return answersOf(StyleSheet(text, options));
              }),
              0U);
  }
}

constexpr std::string_view kBaseUrl =
    "http://somebody:secret@www.example.com:8080/a/directory/of/pages/page.html?query#part";

constexpr std::string_view kLinks[] = {
    "../images/a%20picture of.gif?\xC3\xA9=\xE6\x97\xA5#\xC3\xA9",
    "//b\xC3\xBC"
    "cher.\xE6\x97\xA5\xE6\x9C\xAC.example/a directory/of pages/",
    "http://xn--bcher-kva.example/\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9",
    "http://xn--a/",
    "http://[1:2::3:4]:80/a/long/path/that/is/not/in/the/string",
    "http://0x7f.1/",
    "http://some\xCC\x81thing\xCC\xA7.example/\t\n a",
    "file:///C|/a/../b\\c",
    "javascript:some script that does things \xC3\xA9",
    "data:text/plain,some text that is longer than a string holds in itself",
    "?a=question of\xC3\xA9several parts that are more than a few",
    "#a part of the page that is read",
    "https://",
    "",
};

TEST(PageReaderAllocationFailure, OfResolving) {
  const Base base = Base::parse(kBaseUrl).value();
  for (const std::string_view link : kLinks) {
    SCOPED_TRACE(link);
    for (const std::string_view encoding : {"UTF-8", "windows-1252", "iso-2022-jp", "gb18030"}) {
      failEachAllocation([&] { return resolve(link, kBaseUrl, encoding).value_or("none"); });
      failEachAllocation([&] { return base.resolve(link, encoding).value_or("none"); });
    }
    failEachAllocation([&] {
      const std::optional<Base> other = Base::parse(link);
      return other ? other->resolve("a/b").value_or("none") : "no base";
    });
  }
}

TEST(PageReaderAllocationFailure, OfUrls) {
  const Url base = Url::parse(kBaseUrl).value();
  for (const std::string_view link : kLinks) {
    SCOPED_TRACE(link);
    failEachAllocation([&] {
      const std::optional<Url> url = Url::parse(link, base);
      if (!url) return std::string("none");
      const Url copy = *url;
      return copy.href() + " " + copy.relativeTo(base);
    });
  }
}

TEST(PageReaderAllocationFailure, ReachesTheReader) {
  EXPECT_GT(allocationsOf([] { const Page page("<a href=a>"); }), 1U);
}

}  // namespace
}  // namespace pagescan::tests
