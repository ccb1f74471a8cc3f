// Start-up, the per-frame step, and the windows with their back history.
#include <algorithm>

#include <spdlog/spdlog.h>

#include "core/Info.hpp"
#include "core/Library.hpp"
#include "core/Music.hpp"
#include "core/Options.hpp"
#include "engine/core/World.hpp"
#include "engine/input/Input.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiSystem.hpp"
#include "menu/MainMenu.hpp"
#include "play/stage/Plug.hpp"
#include "record/Progress.hpp"

void MainMenu::visitRefs(eng::RefVisitor& v) {
    v(activity);
    v(cameraTransform);
    v(canvas);
    v(controllerAnimation);
    v(creatureCollider);
    v(eggAnimation);
    v(emptyCreature);
    v(musicImage);
    for (auto& mark : controlMarks)
        v(mark);
    v(plug);
    v(scrollbar);
    v(creditText);
    v(windowDelete);
    v(windowMain);
    v(windowLoading);
    v(canvasScaler);
    v(choosen);
    v(windowOld);
    v(removeImage_);
    v(shareImage_);
    for (Shown& s : creatureId) {
        v(s.collider);
        v(s.creature);
    }
}

void MainMenu::start() {
    startRoutine(StartUp());
}

eng::Routine MainMenu::StartUp() {
    // windowOld names the window on screen. Starting it at the main window lets the first
    // WindowShow hide that window and enter it in the history for Return.
    windowOld = windowMain;
    Info::get().emptyTransform = &world().create("Empty").node();
    if (eng::Node* camera = cameraTransform.get()) {
        cameraPosition = camera->position();
        cameraRotation = camera->rotation();
    }
    auto& store = Progress::get().store();
    // Opening the Control window also makes windowOld differ from windowMain, which holds up the
    // new game at the end of this routine until the player has come back.
    if (!store.hasKey("Control")) {
        WindowShow("Control");
        if (eng::Status s = store.setInt("Control", 1); !s)
            spdlog::warn("menu: the first-run mark could not be stored: {}", s.message());
    }
    // A string too short, or with a non-digit where an option belongs, is replaced whole.
    const std::string stored = store.getString(Options::key);
    if (Options::Sanitize(stored) != stored)
        if (eng::Status s = store.setString(Options::key, Options::defaults); !s)
            spdlog::warn("menu: the options could not be stored: {}", s.message());
    if (!Library::get().plug.get())
        if (eng::SceneObject* p = plug.get()) world().instantiate(*p);
    ControlUpdate(OptionGet(control));
    MusicUpdate(OptionGet(music));
    LoadCreatures();
    SetCanvasResolution();
    if (::Music* m = Library::get().music.get()) m->Play(SceneName::Menu);
    if (Progress::get().id == 0) {
        // The lambda reads windowOld afresh at each check. On a first run that is the Control
        // window until it is left; with the main window showing, the condition already holds.
        co_await eng::waitUntil([this] { return windowOld.get() == windowMain.get(); });
        StartNewGame();
    }
}

bool MainMenu::BackPressed() const {
    auto* in = world().system<eng::Input>();
    return in && in->getKeyDown(eng::Key::Escape);
}

void MainMenu::update() {
    auto* in = world().system<eng::Input>();
    if (!in) return;
    if (!block && !creatureZoomed && in->getMouseButtonUp(0)) {
        auto* ui = world().system<eng::ui::UiSystem>();
        const bool overUi = ui && ui->isPointerOverUi(in->pointerPosition());
        if (!overUi && Catch()) TakeChoosen();
    }
    if (BackPressed()) {
        // At a creature the way back is the flight home: going back to the main window alone
        // would leave the gallery frozen and the camera away.
        if (creatureZoomed || zooming)
            CancelZoom();
        else if (!activity.empty())
            Return();
        else
            Quit();
    }
}

void MainMenu::TakeChoosen() {
    eng::Node* hit = choosen.get();
    // The guards of update are repeated here, so a call that does not come from a tap starts
    // nothing while a window blocks the gallery either.
    if (!hit || block || creatureZoomed) return;
    if (hit->object().name() == "Jajo")
        StartNewGame();
    else if (SlotOf(hit->object()) < 0)
        ;  // scenery
    else if (removing)
        ZoomInCreature();
    else if (sharing)
        ShareChoosen();
    else
        LoadGame();
}

void MainMenu::WindowShow(eng::SceneObject* window) {
    if (!window) return;
    eng::SceneObject* old = windowOld.get();
    // Showing the current window again adds nothing to the history but works out block anew: false
    // for the main window, true for another.
    if (old == window) {
        window->setActive(true);
        block = window != windowMain.get();
        return;
    }
    window->setActive(true);
    if (old) {
        old->setActive(false);
        // A window already in the history is being returned to, so the one left is not recorded.
        // From main through A to B the history is main, A; going back to A must not add B, or the
        // next step back would lead to B again.
        const bool listed = std::any_of(activity.begin(), activity.end(),
                                        [window](const auto& r) { return r.get() == window; });
        if (!listed) activity.push_back(old);
    }
    block = true;
    windowOld = window;
}

void MainMenu::WindowShow(int id) {
    if (eng::Node* c = canvas.get())
        if (eng::Node* child = c->child(id)) WindowShow(&child->object());
}

void MainMenu::WindowShow(const std::string& name) {
    if (eng::Node* c = canvas.get())
        if (eng::Node* child = c->find(name)) WindowShow(&child->object());
}

void MainMenu::Return() {
    // Windows destroyed meanwhile drop out of the history.
    std::erase_if(activity, [](const auto& r) { return !r.get(); });
    if (activity.empty()) return;
    eng::SceneObject* last = activity.back().get();
    // The entry must still be in the history while WindowShow runs, since that is what keeps the
    // window being left from being recorded. It is erased only afterwards.
    WindowShow(last);
    std::erase_if(activity, [last](const auto& r) { return r.get() == last; });
    // Back at a window other than the main one, the gallery still takes no taps.
    block = windowOld.get() != windowMain.get();
}

void MainMenu::WindowLoading() {
    WindowShow(windowLoading.get());
}

void MainMenu::WindowThanks() {
    // Going back first drops the current window, so Thanks opens over the one before it. With A
    // open over main, the history goes from main to empty and then to main again.
    Return();
    WindowShow("Thanks");
}

void MainMenu::Communique(const std::string& text) {
    startRoutine(BeginCommunique(text));
}

// The text is taken by value because the routine outlives the call that started it; a reference
// could dangle after the first wait.
eng::Routine MainMenu::BeginCommunique(std::string text) {
    co_await eng::endOfFrame();
    eng::Node* c = canvas.get();
    eng::Node* window = c ? c->find("Communique") : nullptr;
    if (!window) co_return;
    if (auto* t = window->object().getComponentInChildren<eng::ui::Text>(true)) t->text = text;
    WindowShow(&window->object());
    // Real time: the gallery's clock stands still while the camera is at a creature.
    co_await eng::waitRealtime(2.5);
    // If the player has closed the message or opened another window meanwhile, a Return here would
    // take an unwanted step back.
    if (windowOld.get() == &window->object()) Return();
}
