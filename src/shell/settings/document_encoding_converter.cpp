/*
 * Turns bytes in a named encoding into UTF-8 with the C library's iconv. A small owner class opens
 * the handle and closes it on every way out, including the throws. The loop converts into one
 * buffer, enlarging it when iconv runs out of room.
 */
#include "shell/settings/document_encoding_converter.h"

#include <iconv.h>

#include <cerrno>

#include "shell/settings/settings_document_error.h"

namespace orvella {
namespace {

class Converter {
 public:
  explicit Converter(const std::string& encoding) : handle_(::iconv_open("UTF-8", encoding.c_str())) {
    // Throwing here leaves no finished object, so the destructor never passes the failed handle to
    // iconv_close.
    if (handle_ == kNone) {
      throw SettingsDocumentError("settings document encoding \"" + encoding + "\" is not supported");
    }
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;
  ~Converter() { ::iconv_close(handle_); }

  iconv_t handle() const { return handle_; }

 private:
  static inline const iconv_t kNone = reinterpret_cast<iconv_t>(-1);
  iconv_t handle_;
};

}  // namespace

std::string ConvertToUtf8(std::string_view bytes, const std::string& encoding, std::size_t firstByte) {
  const Converter converter(encoding);
  // 100 bytes start with room for 166. The extra 16 keeps the size above zero, so doubling always
  // makes room.
  std::string out(bytes.size() + bytes.size() / 2 + 16, '\0');
  char* in = const_cast<char*>(bytes.data());  // iconv's signature; it only reads
  std::size_t inLeft = bytes.size();
  std::size_t written = 0;
  while (inLeft > 0) {
    char* to = out.data() + written;
    std::size_t outLeft = out.size() - written;
    const std::size_t result = ::iconv(converter.handle(), &in, &inLeft, &to, &outLeft);
    written = out.size() - outLeft;
    if (result != static_cast<std::size_t>(-1)) continue;
    if (errno == E2BIG) {
      // iconv has already moved `in` past what it converted, so the next round resumes there; `to`
      // is recomputed because resizing may move the buffer.
      out.resize(out.size() * 2);
      continue;
    }
    // EILSEQ: a byte sequence with no meaning; EINVAL: the text ends inside one.
    const std::size_t at = firstByte + static_cast<std::size_t>(in - bytes.data());
    // `in` stops at the start of the bad sequence: index 10 with `firstByte` 3 reports byte 13.
    throw SettingsDocumentError("settings document is not valid " + encoding + " at byte " + std::to_string(at));
  }
  out.resize(written);
  return out;
}

}  // namespace orvella
