#pragma once
// The line the `log` package writes, built once for both of its callers: the script bindings and the
// native plug-in callbacks read their values their own way and append them here in order, without
// separators. The line lives in one buffer of 2,048 bytes owned by the builder: main thread only, and
// the text is good until the next line is begun.

#include <cstddef>

namespace Veldra::EngineCore {

class Object;

namespace LogOperations {

class Line {
public:
  static constexpr std::size_t kSize = 2048;
  // A text among other values gives at most its first 512 characters.
  static constexpr std::size_t kMaxPieceLength = 512;

  // Empties the shared buffer.
  Line();

  void AppendNil();
  void AppendBoolean(bool b);
  // As "%g" writes it in the "C" conventions.
  void AppendNumber(float f);
  // Up to the first zero byte and at most kMaxPieceLength characters; nothing for a null text.
  void AppendString(char const* pText);
  // The editor name when the object has edition data (the engine runs as an editor), its identifier
  // as "%#.8x" otherwise.
  void AppendObject(Object const& oObject);
  // An item of any other kind by its address ("%p").
  void AppendItem(void const* pItem);

  // The line so far; whatever does not fit is cut, the terminator always kept.
  char const* GetText() const;

private:
  void Append(char const* pPiece, std::size_t iLength);
  void AppendText(char const* pPiece);

  std::size_t iUsed = 0;
};

}  // namespace LogOperations
}  // namespace Veldra::EngineCore
