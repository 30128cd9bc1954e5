#pragma once
// A form POST whose answer may come gzip- or deflate-compressed, awaited and read on a worker
// thread of its own. onFinished runs on that thread, never the main thread: a caller that touches
// main-thread state hands the text over itself.

#include <any>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <tsl/ordered_map.h>

class HttpGZipRequest {
public:
    using Content = tsl::ordered_map<std::string, std::any>;

    // Waits for the worker threads still running.
    ~HttpGZipRequest();

    // Sends once the body is built; the answer (or the empty text after a failure) comes later.
    void Post(const std::string& url, const Content& content);
    // "k1=v1&k2=v2" in the map's order, keys and values URL-encoded. Values are texts, integers,
    // floating-point numbers or booleans; another kind is written empty.
    static std::string ContentToStr(const Content& content);

    std::function<void(const std::string&)> onFinished;

private:
    std::vector<std::thread> m_threads;
};
