#pragma once
// The program's exceptions. Their texts are Windows-1252, shown as they stand by the
// application object when one ends an event.
#include <stdexcept>
#include <string>

// A text that does not convert to a number.
class EConvertError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// An object assigned from an object of another class.
class EInvalidCast : public std::runtime_error {
 public:
  EInvalidCast() : std::runtime_error("Transtypage incorrect") {}
};

// An operation that a class leaves abstract.
class EAbstractError : public std::runtime_error {
 public:
  EAbstractError() : std::runtime_error("Erreur abstraite") {}
};

// Integer overflow in coordinate arithmetic.
class EIntOverflow : public std::runtime_error {
 public:
  EIntOverflow() : std::runtime_error("Débordement d'entier") {}
};
