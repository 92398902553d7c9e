// A subclass's table: its own entries first, then its base's, its own
// winning where both name a method.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Component.h"

namespace {

TEST(MethodTable, ASubclassTableAddsToItsBasesAndItsOwnEntryWins) {
  struct Base : wl::Component {
    std::string said;
    void Hello() { said += "base-hello "; }
    void Bye() { said += "base-bye "; }
  };
  struct Derived : Base {
    void Bye2() { said += "derived-bye "; }
  };
  const auto base = wl::MethodTable::Of<Base>({{"Hello", &Base::Hello}, {"Bye", &Base::Bye}});
  const auto derived = wl::MethodTable::Extend<Derived>(base, {{"Bye", &Derived::Bye2}, {"Wave", &Derived::Bye2}});
  EXPECT_EQ(derived.names(), (std::vector<std::string_view>{"Bye", "Wave", "Hello"}));
  Derived d;
  EXPECT_TRUE(derived.Invoke(d, "Hello", {}));
  EXPECT_TRUE(derived.Invoke(d, "Bye", {}));
  EXPECT_FALSE(derived.Invoke(d, "Nothing", {}));
  EXPECT_EQ(d.said, "base-hello derived-bye ");
}

}  // namespace
