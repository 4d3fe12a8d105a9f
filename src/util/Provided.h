// An interface that a lower area declares and a higher one fulfils: the lower area reads the
// instance, the program registers once, at start-up, the function that gives it.
#pragma once

namespace Zorvan::Utils {

// Interface : public Provided<Interface>. The provider is asked on every reading, so that it may
// create its object on first use; Instance is none while nothing is registered (a program or a
// test built without the higher area).
template <class Interface>
class Provided {
 public:
  using Provider = Interface* (*)();

  static void SetProvider(Provider value) { provider = value; }
  static Interface* Instance() { return provider ? provider() : nullptr; }

 protected:
  Provided() = default;
  ~Provided() = default;

 private:
  static inline Provider provider = nullptr;
};

}  // namespace Zorvan::Utils
