// Resolves URLs exactly as browsers do: the URL Standard's parser and serialiser.
//
// Texts are bytes of UTF-8; malformed bytes count as U+FFFD. All results are ASCII. Offsets are
// bytes, ranges half-open. Nothing here keeps a reference to an argument beyond the call. Different
// objects may be used on different threads at once, and one object by many that only read it.
// Nothing throws but std::bad_alloc. Every call takes time linear in its texts.
#ifndef PAGESCAN_URL_H
#define PAGESCAN_URL_H

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "pagescan/export.h"

namespace pagescan {

namespace internal {
class PlainLinks;
}

// Where the components of a serialised URL stand in its text:
//
//   https://user:pass@example.com:8080/dir/page?query#fragment
//        |  |   |     |          |    |        |     |        |
//        |  |   |     |          |    |        |     |        size()
//        |  |   |     |          |    |        |     fragmentBegin: the "#"
//        |  |   |     |          |    |        queryBegin: the "?"
//        |  |   |     |          |    pathBegin
//        |  |   |     |          hostEnd: the ":" of a port
//        |  |   |     hostBegin
//        |  |   usernameEnd: the ":" of a password, or the "@"
//        |  usernameBegin
//        schemeEnd: the ":"
//
// What is missing is an empty range where it would stand: without credentials, usernameEnd is
// hostBegin; without a query, queryBegin is fragmentBegin, which without a fragment is size().
// A URL without a host (data:, mailto:) has usernameBegin, usernameEnd, hostBegin and hostEnd
// right after the ":" of its scheme; its path begins there, or after a "/." that keeps a path with
// two leading slashes from being taken for a host.
struct UrlOffsets {
  std::size_t schemeEnd = 0;      // at the ":"
  std::size_t usernameBegin = 0;  // after the "//"
  std::size_t usernameEnd = 0;    // at the ":" of a password, or the "@"
  std::size_t hostBegin = 0;      // of the host without credentials
  std::size_t hostEnd = 0;        // at the ":" of a port
  std::size_t pathBegin = 0;      // after host and port
  std::size_t queryBegin = 0;     // at the "?"
  std::size_t fragmentBegin = 0;  // at the "#"
};

// A parsed URL: its serialised text, and where its components stand in it. A plain value; a copy
// copies the text. The views that it hands out are into its text: they live until the object is
// assigned to, moved from or destroyed.
class PAGESCAN_PAGE_EXPORT Url {
 public:
  // Parses an absolute URL, or `text` against `base`.
  // text      as written: white space around it, tabs and line ends in it are dropped
  // encoding  label of the encoding that the query of a special URL (http, https, ftp, file) is
  //           written in; an unknown label counts as UTF-8
  // Returns   std::nullopt where the standard's parser fails
  // Source    URL Standard, 4.4 "URL parsing"
  static std::optional<Url> parse(std::string_view text, std::string_view encoding = "UTF-8");
  static std::optional<Url> parse(std::string_view text, const Url& base,
                                  std::string_view encoding = "UTF-8");

  // The serialised URL.
  // Source    URL Standard, 4.5 "URL serializing"
  const std::string& href() const { return text_; }
  const UrlOffsets& offsets() const { return at_; }

  // The components as they stand in href(), without the delimiters around them. One that a URL can
  // have empty or not at all is std::nullopt when it has none.
  std::string_view scheme() const { return part(0, at_.schemeEnd); }
  std::string_view username() const { return part(at_.usernameBegin, at_.usernameEnd); }
  std::string_view password() const;
  std::optional<std::string_view> host() const;  // an IPv6 address with its brackets
  std::optional<std::string_view> port() const;  // none when it is the scheme's own
  std::string_view path() const { return part(at_.pathBegin, at_.queryBegin); }
  std::optional<std::string_view> query() const;
  std::optional<std::string_view> fragment() const;

  // Whether the scheme is one of those with rules of their own: http, https, ws, wss, ftp, file.
  bool isSpecial() const { return isSpecial_; }
  // Whether the path is one text instead of segments, as in "mailto:user@example.com". Such a URL
  // is a base for fragments alone.
  bool hasOpaquePath() const;

  // The URL as a page at `base` may write it: "#f", "?q", "page.html", "../dir/" where both have
  // the same scheme, credentials, host and port; else the whole URL. It is never empty, and
  // resolves against `base` to this URL again.
  // Fails   std::bad_alloc alone
  std::string relativeTo(const Url& base) const;

 private:
  std::string_view part(std::size_t begin, std::size_t end) const {
    return std::string_view(text_).substr(begin, end - begin);
  }
  bool assign(std::string_view text, const Url* base, std::string_view encoding);

  std::string text_;
  UrlOffsets at_;
  bool isSpecial_ = false;
};

// What links are resolved against: a URL that was parsed once, or none.
class PAGESCAN_PAGE_EXPORT Base {
 public:
  // None: only absolute URLs resolve.
  Base() = default;
  explicit Base(Url url);

  // Returns   std::nullopt where `url` is no absolute URL
  static std::optional<Base> parse(std::string_view url);

  // Resolves a link and serialises the result; arguments and result as of pagescan::resolve().
  std::optional<std::string> resolve(std::string_view url,
                                     std::string_view encoding = "UTF-8") const;

  // The URL, or nullptr when there is none.
  const Url* url() const { return url_ ? &*url_ : nullptr; }

 private:
  friend class internal::PlainLinks;

  std::optional<Url> url_;
  std::size_t directoryEnd_ = 0;  // after the last "/" of the path; 0 except for http and https
};

// Resolves `url` against `base` and returns the serialised absolute URL.
//
// url       as written in a page: white space around it, tabs and line ends in it are dropped
// base      an absolute URL; empty: there is none, and `url` must be absolute itself
// encoding  label of the encoding that a special URL's query is written in; an unknown label counts
//           as UTF-8
// Returns   std::nullopt where the standard's parser fails, for `url` or for `base`
// Fails     std::bad_alloc alone
// Cost      linear in both texts
// Source    URL Standard, 4.4 "URL parsing", 4.5 "URL serializing"
PAGESCAN_PAGE_EXPORT std::optional<std::string> resolve(std::string_view url, std::string_view base,
                                                        std::string_view encoding = "UTF-8");

}  // namespace pagescan

#endif
