/*
 * Turns a typed field into one of the virtual calls on Fields. Fields::operator() picks the call
 * at compile time from the field's type; references, shared pointers and vectors are first wrapped
 * in a small adapter that hides the element type. The adapters live on the stack and refer to the
 * field itself, so a visitor's changes land directly in the component, and a visitor must not keep
 * an adapter after its call returns.
 */
#pragma once
// Template plumbing behind Fields::operator(). Included by Fields.h only.
#include <cstdio>
#include <string>
#include <typeinfo>

namespace engine {

namespace detail {
// Defined in GameObject.cpp: first component on obj that passes test, or null.
Object* findComponentOn(GameObject& obj, bool (*test)(const Component*));
GameObject* asGameObject(Object* o);
Object* toObject(GameObject& o);
std::string prettyTypeName(const std::type_info& t);

// These traits match a template whatever its argument, which std::is_same cannot do: IsRef is true
// for any Ref<T>, IsVector for any element type and allocator.
template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {};
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};

template <class T>
class RefFieldImpl final : public RefField {
 public:
  explicit RefFieldImpl(Ref<T>& r) : r_(r) {}
  Object* get() const override { return r_.raw(); }
  bool alive() const override { return r_.alive(); }
  bool set(Object* obj) override {
    // Null clears the reference and counts as success; an object of the wrong type leaves the old
    // target in place and returns false.
    if (!obj) {
      r_.reset();
      return true;
    }
    if (auto* t = dynamic_cast<T*>(obj)) {
      r_ = Ref<T>(t);
      return true;
    }
    return false;
  }
  Object* adapt(GameObject& obj) const override {
    if constexpr (std::is_same_v<T, GameObject>) {
      return toObject(obj);
    } else {
      // The lambda captures nothing, so it converts to the plain function pointer that
      // findComponentOn takes, while T stays fixed inside it. A component derived from T passes
      // too.
      return findComponentOn(obj, [](const Component* c) {
        return dynamic_cast<const T*>(c) != nullptr;
      });
    }
  }
  bool wantsGameObject() const override { return std::is_same_v<T, GameObject>; }
  std::string_view typeName() const override {
    // Built once per T, so the returned view stays valid after the call.
    static const std::string name = prettyTypeName(typeid(T));
    return name;
  }

 private:
  Ref<T>& r_;
};

template <class A>
class AssetFieldImpl final : public AssetField {
 public:
  explicit AssetFieldImpl(std::shared_ptr<A>& p) : p_(p) {}
  std::type_index type() const override { return typeid(A); }
  // Going through const void lets this compile for a const asset type as well; the const is then
  // cast away to fit the untyped interface. Ownership stays shared with the field.
  std::shared_ptr<void> get() const override { return std::const_pointer_cast<void>(std::static_pointer_cast<const void>(p_)); }
  // The cast is unchecked: the caller must pass a pointer to the type that type() reports.
  void set(std::shared_ptr<void> v) override { p_ = std::static_pointer_cast<A>(v); }

 private:
  std::shared_ptr<A>& p_;
};

template <class E>
class ListFieldImpl final : public ListField {
 public:
  explicit ListFieldImpl(std::vector<E>& v) : v_(v) {}
  size_t size() const override { return v_.size(); }
  void resize(size_t n) override { v_.resize(n); }
  // The index must be below size(). Element 2 is visited as a field named "2", through the same
  // type dispatch as any other field, so lists may hold structs or further lists.
  void element(size_t i, Fields& f) override {
    // The largest 64-bit index has 20 digits, which fits with its terminator.
    char name[24];
    std::snprintf(name, sizeof name, "%zu", i);
    f(std::string_view(name), v_[i]);
  }

 private:
  std::vector<E>& v_;
};
}  // namespace detail

template <class T>
void Fields::refImpl(std::string_view name, Ref<T>& v, bool required) {
  detail::RefFieldImpl<T> field(v);
  reference(name, field, required);
}

template <class T>
void Fields::operator()(std::string_view name, T& v) {
  if constexpr (std::is_same_v<T, bool>) {
    boolean(name, v);
  } else if constexpr (std::is_same_v<T, int>) {
    integer(name, v);
  } else if constexpr (std::is_same_v<T, float>) {
    number(name, v);
  } else if constexpr (std::is_same_v<T, std::string>) {
    text(name, v);
  } else if constexpr (std::is_same_v<T, vec2>) {
    vector2(name, v);
  } else if constexpr (std::is_same_v<T, vec3>) {
    vector3(name, v);
  } else if constexpr (std::is_same_v<T, vec4>) {
    vector4(name, v);
  } else if constexpr (std::is_same_v<T, quat>) {
    rotation(name, v);
  } else if constexpr (std::is_same_v<T, Color>) {
    color(name, v);
  } else if constexpr (std::is_enum_v<T>) {
    // The visitor works on an int copy, which is written back afterwards whether or not it was
    // changed.
    int tmp = static_cast<int>(v);
    enumeration(name, tmp, EnumNames<T>::names, EnumNames<T>::count);
    v = static_cast<T>(tmp);
  } else if constexpr (detail::IsRef<T>::value) {
    refImpl(name, v, false);
  } else if constexpr (detail::IsSharedPtr<T>::value) {
    detail::AssetFieldImpl<typename T::element_type> field(v);
    asset(name, field);
  } else if constexpr (detail::IsVector<T>::value) {
    detail::ListFieldImpl<typename T::value_type> field(v);
    list(name, field);
  } else if constexpr (Describable<T>) {
    // The object travels as void*, and this captureless lambda restores its type on the other
    // side.
    nested(name, &v, [](void* p, Fields& f) { static_cast<T*>(p)->describe(f); });
  } else {
    // Depends on T so that it fails only when an unsupported type, such as double, is actually
    // used.
    static_assert(sizeof(T) == 0, "this field type is not reflectable");
  }
}

}  // namespace engine
