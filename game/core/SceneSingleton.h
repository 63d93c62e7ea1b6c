// The scene singleton: one registered instance per type, reached through a static accessor. A destroyed
// instance counts as unset. Three variants:
//  - SceneSingleton: the accessor searches the loaded scenes while unset;
//  - SceneSingletonNoSearch: the accessor returns what was registered, set or not;
//  - PersistentSingleton: a second live instance destroys its own object; the first survives scene loads.
// Registration happens in the component's creation step: if unset, the component stores itself;
// otherwise the existing registration stays and the newcomer stays alive too.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"

template <class T>
class SceneSingletonNoSearch {
public:
    static T* Instance() { return _Instance.Get(); }

protected:
    static void RegisterInstance(T* self) {
        if (!_Instance) _Instance = self;
    }
    static inline engine::Ref<T> _Instance;
};

template <class T>
class SceneSingleton : public SceneSingletonNoSearch<T> {
public:
    static T* Instance() {
        if (!SceneSingletonNoSearch<T>::_Instance) SceneSingletonNoSearch<T>::_Instance = engine::FindObjectOfType<T>();
        return SceneSingletonNoSearch<T>::_Instance.Get();
    }
};

template <class T>
class PersistentSingleton : public SceneSingleton<T> {
protected:
    /// False when another live instance exists: this one's object has been destroyed and the caller stops.
    static bool RegisterPersistent(T* self) {
        if (SceneSingletonNoSearch<T>::_Instance && SceneSingletonNoSearch<T>::_Instance.Get() != self) {
            engine::Object::Destroy(self->gameObject());
            return false;
        }
        SceneSingletonNoSearch<T>::_Instance = self;
        engine::World::Current().DontDestroyOnLoad(self->gameObject());
        return true;
    }
};
