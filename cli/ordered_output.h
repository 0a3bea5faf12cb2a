#pragma once
// Standard output and standard error through one buffer: many lines leave in
// one write, and what the two streams are given reaches the terminal in the
// order it was given (a warning before the notice that follows it).
#include <functional>
#include <ostream>
#include <streambuf>
#include <string>
#include <string_view>

namespace zindle {

enum class OutputStream { Out, Err };

class OrderedOutput {
public:
    // sink writes bytes to the stream. A piece is cut for size only at a line
    // end, never inside a character.
    using Sink = std::function<void(OutputStream, std::string_view)>;

    explicit OrderedOutput(Sink sink, size_t flushAt = 64 * 1024);
    ~OrderedOutput();  // flushes
    OrderedOutput(const OrderedOutput&) = delete;
    OrderedOutput& operator=(const OrderedOutput&) = delete;

    std::ostream& out() { return out_; }
    std::ostream& err() { return err_; }
    // Hands everything buffered to the sink. std::flush on either stream
    // does the same.
    void Flush();

private:
    class Buffer : public std::streambuf {
    public:
        Buffer(OrderedOutput& owner, OutputStream stream) : owner_(owner), stream_(stream) {}

    protected:
        int_type overflow(int_type c) override;
        std::streamsize xsputn(const char* s, std::streamsize n) override;
        int sync() override;

    private:
        OrderedOutput& owner_;
        OutputStream stream_;
    };

    void Put(OutputStream stream, std::string_view bytes);

    Sink sink_;
    size_t flushAt_;
    OutputStream pending_ = OutputStream::Out;  // whose bytes pendingBytes_ holds
    std::string pendingBytes_;
    Buffer outBuffer_, errBuffer_;
    std::ostream out_, err_;
};

}  // namespace zindle
