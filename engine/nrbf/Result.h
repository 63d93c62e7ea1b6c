// A value or the reason there is none. Reading returns one instead of throwing, so bad data never
// escapes as an exception.
#pragma once

#include <string>
#include <utility>
#include <variant>

namespace engine::nrbf {

struct Error {
    std::string
        message;  ///< for a read: "offset 0x1F7: BinaryArray: length 2147483647 exceeds the 812 bytes left"
};

template <class T>
class Result {
  public:
    Result(T value) : state_(std::in_place_index<0>, std::move(value)) {}
    Result(Error error) : state_(std::in_place_index<1>, std::move(error)) {}

    bool Ok() const { return state_.index() == 0; }
    explicit operator bool() const { return Ok(); }

    // Only when Ok().
    T& Value() { return std::get<0>(state_); }
    const T& Value() const { return std::get<0>(state_); }
    T* operator->() { return &Value(); }
    const T* operator->() const { return &Value(); }

    // Only when not Ok().
    const std::string& ErrorMessage() const { return std::get<1>(state_).message; }

  private:
    std::variant<T, Error> state_;
};

}  // namespace engine::nrbf
