/*
 * Both ostreams write through a Buffer that forwards each character or run of characters to Put,
 * so all bytes collect in one pending string tagged with the stream they came from. When the
 * stream changes, the other stream's bytes are flushed first. Once the pending bytes reach
 * flushAt, they are handed on up to the last line end. Flush, sync and the destructor hand over
 * what is left.
 */
#include "cli/ordered_output.h"

namespace zindle {

OrderedOutput::OrderedOutput(Sink sink, size_t flushAt)
    : sink_(std::move(sink)),
      flushAt_(flushAt),
      outBuffer_(*this, OutputStream::Out),
      errBuffer_(*this, OutputStream::Err),
      out_(&outBuffer_),
      err_(&errBuffer_) {
    pendingBytes_.reserve(flushAt_);
}

OrderedOutput::~OrderedOutput() { Flush(); }

void OrderedOutput::Flush() {
    if (pendingBytes_.empty()) return;
    sink_(pending_, pendingBytes_);
    pendingBytes_.clear();
}

void OrderedOutput::Put(OutputStream stream, std::string_view bytes) {
    if (stream != pending_) {
        Flush();  // the other stream's bytes go first, as they came first
        pending_ = stream;
    }
    pendingBytes_.append(bytes);
    if (pendingBytes_.size() < flushAt_) return;
    // Whole lines only, so that a console converting the text never sees
    // half a character.
    size_t end = pendingBytes_.rfind('\n');
    // With no line end yet, the bytes wait, however many there are, until a newline arrives or
    // Flush is called.
    if (end == std::string::npos) return;
    sink_(pending_, std::string_view(pendingBytes_).substr(0, end + 1));
    pendingBytes_.erase(0, end + 1);
}

OrderedOutput::Buffer::int_type OrderedOutput::Buffer::overflow(int_type c) {
    // EOF carries no character; returning not_eof tells the stream that the call succeeded.
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    const char ch = traits_type::to_char_type(c);
    owner_.Put(stream_, std::string_view(&ch, 1));
    return c;
}

std::streamsize OrderedOutput::Buffer::xsputn(const char* s, std::streamsize n) {
    owner_.Put(stream_, std::string_view(s, static_cast<size_t>(n)));
    return n;
}

int OrderedOutput::Buffer::sync() {
    owner_.Flush();
    return 0;
}

}  // namespace zindle
