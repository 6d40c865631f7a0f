#pragma once

#include <cstdlib>
#include <memory>

// A reply of the X server as xcb hands it over: the caller frees it, with free().
template<typename T> struct FreeXcbReply
{
    void operator()(T* reply) const { std::free(reply); }
};
template<typename T> using XcbReply = std::unique_ptr<T, FreeXcbReply<T>>;
