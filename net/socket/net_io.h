#pragma once
// Inside the socket managers only (it pulls in Asio): the one network worker thread on which
// every connect and send completion runs, in the order they complete.

#include <boost/asio/io_context.hpp>

#include <string>
#include <system_error>

#include <boost/system/error_code.hpp>

class NetIo {
public:
    // Started on first use; stopped and joined at exit, after the managers that use it.
    static boost::asio::io_context& Context();
    // Whether the caller runs on the worker.
    static bool OnWorker();
};

// The error's text without the platform's locale.
inline std::string ErrorName(const boost::system::error_code& ec) {
    return ec.message();
}
