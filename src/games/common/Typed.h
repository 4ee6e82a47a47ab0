#pragma once
// A game's own class seen through its common singleton: `Self::Instance()` is the screen's (or the
// surviving) instance of the common base when it is a `Self`, else nullptr.
//
//   class ApiHandler final : public Common::Typed<ApiHandler, Common::ApiHandler> {
//   public:
//       ApiHandler() : Typed(Profile()) {}
//   };
//   ApiHandler* api = ApiHandler::Instance();   // the game's type, no cast at the call
//
// `Base` may be a common class or a family's class on one; its constructors are inherited.

namespace Common {

template <class Self, class Base>
class Typed : public Base {
public:
    using Base::Base;

    /// The live instance of `Base` as a `Self`, or nullptr (none, or another game's).
    static Self* Instance() { return dynamic_cast<Self*>(Base::Instance()); }
};

}  // namespace Common
