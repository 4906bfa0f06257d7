/*
 * Builds a settings panel in code and keeps it in step with the stored settings. A press on a
 * switch or volume step writes a setting and calls Refresh, which reads the settings back and
 * redraws the panel, so the panel holds no copy of them. Language changes come back through a
 * translation listener instead. The button that opens the corner goes through ParentGate first.
 * Questions share one overlay and one callback, confirmed_: Confirm sets it, the yes button runs
 * it and EndConfirm drops it.
 */
#include "ui/ParentsCorner.h"

#include <algorithm>

#include "catalogue/GameLanguage.h"
#include "catalogue/GameSettings.h"
#include "platform/core/Log.h"
#include "platform/core/Settings.h"
#include "platform/render/Sprite.h"
#include "platform/runtime/BackCommand.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/text/Translation.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ImageWidget.h"
#include "platform/ui/LayoutRect.h"
#include "platform/ui/PushButton.h"
#include "platform/ui/TextLabel.h"
#include "save/GameDataManager.h"
#include "sound/SoundManager.h"
#include "ui/AnimatedButton.h"
#include "ui/PanelParts.h"
#include "ui/ParentGate.h"

namespace app {
namespace {

namespace gs = game_settings;

Handle<ParentsCorner> instance;

const Color kDim{0.05f, 0.07f, 0.12f, 0.55f};
const Color kInk{0.24f, 0.42f, 0.21f, 1};  // the chooser's green lettering
const Color kButton{1.0f, 0.66f, 0.30f, 1};
const Color kOn{0.42f, 0.76f, 0.29f, 1};
const Color kOff{0.72f, 0.72f, 0.72f, 1};
const Color kDanger{0.91f, 0.39f, 0.30f, 1};
const Color kShade{0.05f, 0.07f, 0.12f, 0.8f};

constexpr float kNameSize = 40;
constexpr float kButtonTextSize = 44;

std::string Tr(const char* text) {
    return Translation::Of(text);
}

std::string OnOff(bool on) {
    return on ? Tr(N_("开")) : Tr(N_("关"));
}

std::string Seconds(int seconds) {
    if (seconds <= 0) return Tr(N_("从不"));
    std::string text = Tr(N_("{} 秒"));
    // The translation decides where the number goes: 30 turns "{} 秒" into "30 秒". A translation
    // without {} is shown as it is, with no number.
    if (auto at = text.find("{}"); at != std::string::npos)
        text.replace(at, 2, std::to_string(seconds));
    return text;
}

int Volume(const char* key) {
    // An unset volume counts as 100, and a stored 130 is shown and stepped as 100.
    return std::clamp(Settings::GetInt(key, 100), 0, 100);
}

PushButton* IconButton(Node* node, const char* icon) {
    auto* image = node->AddComponent<ImageWidget>();
    image->SetSprite(Sprite::Load(icon));
    image->preserveAspect = true;
    return node->AddComponent<AnimatedButton>();
}

}  // namespace

void ParentsCorner::AddButton(Node& panel) {
    Node* node = panel.CreateChild("Parents");
    auto* rect = node->AddComponent<LayoutRect>();
    // Beside the sound button in the upper right, away from the gallery at the upper left.
    rect->SetAnchors({1, 1}, {1, 1});
    // With anchor and pivot both in the upper right corner, the offset runs from corner to corner:
    // the button's right edge is 204 units in from the parent's and its top 44 down.
    rect->SetPivot({1, 1});
    rect->SetAnchoredPosition({-204, -44});
    rect->SetSizeDelta({120, 120});
    Wire(Handle<PushButton>(IconButton(node, "sprites/icons/parents.svg")),
         [] { OpenBehindGate(); });
}

void ParentsCorner::OpenBehindGate() {
    // Get is called inside the callback, so asking alone does not build the panel.
    ParentGate::Ask([] { Get().Open(); });
}

ParentsCorner& ParentsCorner::Get() {
    if (!instance) {
        Scene* scene = Scene::Active();
        Node* root = scene ? scene->CreateNode("ParentsCorner")
                           : Scene::Persistent().CreateNode("ParentsCorner");
        // Awake has to run within this call, as it sets the `instance` used by the return.
        root->AddComponent<ParentsCorner>();
    }
    return *instance.Get();
}

void ParentsCorner::Awake() {
    instance = this;
    Build();
    // The listener holds `this`, so OnDestroy has to remove it. Build comes first because Refresh
    // writes to the labels it makes.
    languageListener_ = Translation::OnChange([this] { Refresh(); });
}

void ParentsCorner::OnDestroy() {
    Translation::RemoveListener(languageListener_);
    if (instance == this) instance.Reset();
}

bool ParentsCorner::IsOpen() const {
    return panel_->ActiveInHierarchy();
}

void ParentsCorner::Open() {
    // A question left from an earlier showing is dropped, and Refresh runs before the panel
    // appears, so settings changed elsewhere in the meantime are shown correctly.
    EndConfirm();
    Refresh();
    panel_->SetActive(true);
    Log::Info("Parents' corner opened");
}

void ParentsCorner::Close() {
    EndConfirm();
    panel_->SetActive(false);
}

PushButton* ParentsCorner::AddTextButton(Node* parent, const char* name, Vec2 position, Vec2 size,
                                         TextLabel** label) {
    Node* node = PlaceIn(parent->CreateChild(name), position, size);
    PushButton* button = AddColourButton(node, kButton);
    // The label starts empty; the caller or Refresh fills it. `label` may be null, since the text
    // can still be found as the child "Text".
    TextLabel* text = AddLabel(FillParent(node->CreateChild("Text")), "", kButtonTextSize);
    text->SetColor(Color::White());
    if (label) *label = text;
    return button;
}

// A row: its name on the left half, its controls on the right; `row.value` and `row.look` are
// the text and colour of its one switch, for rows that have one.
Node* ParentsCorner::AddRow(const char* node, Vec2 position, Row& row) {
    // The row spans -380 to 380 and the name -380 to -60, leaving the rest for the controls the
    // caller adds.
    Node* r = PlaceIn(panel_->CreateChild(node), position, {760, 120});
    row.name = AddLabel(PlaceIn(r->CreateChild("Name"), {-220, 0}, {320, 110}), "", kNameSize);
    row.name->SetAlignment(TextAnchor::MiddleLeft);
    row.name->SetColor(kInk);
    return r;
}

void ParentsCorner::Build() {
    Node* root = GetNode();
    auto* canvas = root->AddComponent<Canvas>();
    canvas->sortOrder = 900;  // over the chooser, under the gate that guards what it offers
    panel_ = FillParent(root->CreateChild("Panel"));
    panel_->AddComponent<ImageWidget>()->SetColor(kDim);
    Node* sheet = PlaceIn(panel_->CreateChild("Sheet"), {0, -10}, {1680, 960});
    sheet->AddComponent<ImageWidget>()->SetSprite(Sprite::Load("sprites/ui/panel.svg"));
    title_ = AddLabel(PlaceIn(panel_->CreateChild("Title"), {0, 385}, {1200, 100}), "", 60);
    title_->SetColor(kInk);
    Node* close = PlaceIn(panel_->CreateChild("Close"), {730, 380}, {130, 130});
    Wire(Handle<PushButton>(IconButton(close, "sprites/icons/close.svg")), [this] { Close(); });

    // The buttons keep the `key` pointer itself, so it must point to text that outlives them.
    // `test` receives the label and must not be null.
    auto volumeRow = [this](const char* name, float y, Row& row, const char* key, bool music,
                            TextLabel** test) {
        Node* r = AddRow(name, {-400, y}, row);
        Wire(Handle<PushButton>(AddTextButton(r, "Minus", {-20, 0}, {100, 100}, nullptr)),
             [this, key] { StepVolume(key, -kVolumeStep); });
        r->Find("Minus/Text")->GetComponent<TextLabel>()->SetText("−");
        r->Find("Minus/Text")->GetComponent<TextLabel>()->SetFontSize(64);
        row.value = AddLabel(PlaceIn(r->CreateChild("Value"), {85, 0}, {110, 100}), "", 40);
        row.value->SetColor(kInk);
        Wire(Handle<PushButton>(AddTextButton(r, "Plus", {190, 0}, {100, 100}, nullptr)),
             [this, key] { StepVolume(key, kVolumeStep); });
        r->Find("Plus/Text")->GetComponent<TextLabel>()->SetText("+");
        r->Find("Plus/Text")->GetComponent<TextLabel>()->SetFontSize(64);
        Wire(Handle<PushButton>(AddTextButton(r, "Test", {315, 0}, {130, 100}, test)),
             [this, music] { TestSound(music); });
        (*test)->SetFontSize(36);
    };
    // What a press does is left to `flip`; the idle row uses it to step through intervals instead
    // of toggling. The image that AddColourButton made is kept as row.look for Refresh to
    // recolour.
    auto switchRow = [this](const char* name, Vec2 at, Row& row, std::function<void()> flip) {
        Node* r = AddRow(name, at, row);
        PushButton* button = AddTextButton(r, "Switch", {210, 0}, {300, 100}, &row.value);
        row.look = button->GetNode()->GetComponent<ImageWidget>();
        Wire(Handle<PushButton>(button), std::move(flip));
    };

    volumeRow("Music", 250, music_, SoundManager::kMusicVolumeSetting, true, &musicTest_);
    volumeRow("Effects", 110, effects_, SoundManager::kEffectsVolumeSetting, false, &effectsTest_);
    switchRow("Voice", {-400, -30}, voice_, [this] { Flip(gs::kVoice, true); });
    Node* language = AddRow("Language", {-400, -170}, language_);
    TextLabel* chinese = nullptr;
    TextLabel* english = nullptr;
    Wire(Handle<PushButton>(AddTextButton(language, "Chinese", {110, 0}, {180, 100}, &chinese)),
         [this] { UseLanguage("zh"); });
    Wire(Handle<PushButton>(AddTextButton(language, "English", {300, 0}, {180, 100}, &english)),
         [this] { UseLanguage("en"); });
    // Each language names itself, so a parent finds their own whichever is shown.
    chinese->SetText("中文");
    english->SetText("English");
    chinese->SetFontSize(38);
    english->SetFontSize(38);
    chinese_ = language->Find("Chinese")->GetComponent<ImageWidget>();
    english_ = language->Find("English")->GetComponent<ImageWidget>();

    switchRow("SmallChild", {400, 250}, smallChild_, [this] { Flip(gs::kSmallChildMode, false); });
    switchRow("FreeMode", {400, 110}, freeMode_, [this] { Flip(gs::kStoryFreeMode, true); });
    switchRow("IdleSave", {400, -30}, idleSave_, [this] { NextIdleInterval(); });

    PushButton* clear = AddTextButton(panel_, "Clear", {200, -170}, {360, 110}, &clear_);
    clear->GetNode()->GetComponent<ImageWidget>()->SetColor(kDanger);
    Wire(Handle<PushButton>(clear), [this] { AskClear(); });
    restoreButton_ = AddTextButton(panel_, "Restore", {600, -170}, {360, 110}, &restore_);
    Wire(Handle<PushButton>(restoreButton_), [this] { AskRestore(); });
    for (TextLabel* label : {clear_, restore_}) label->SetFontSize(38);

    version_ = AddLabel(PlaceIn(panel_->CreateChild("Version"), {0, -390}, {1200, 60}), "", 34);
    version_->SetColor(kInk);

    confirm_ = FillParent(panel_->CreateChild("Confirm"));
    confirm_->AddComponent<ImageWidget>()->SetColor(kShade);
    question_ = AddLabel(PlaceIn(confirm_->CreateChild("Text"), {0, 140}, {1500, 200}), "", 56);
    question_->SetColor(Color::White());
    question_->wrap = true;
    Node* yes = PlaceIn(confirm_->CreateChild("Yes"), {-170, -120}, {200, 200});
    Wire(Handle<PushButton>(IconButton(yes, "sprites/icons/ok.svg")), [this] {
        // EndConfirm clears confirmed_, so the callback is moved out first. It has to run after
        // EndConfirm because it may ask the next question, as AskClear does, and closing
        // afterwards would hide that question at once.
        std::function<void()> then = std::move(confirmed_);
        EndConfirm();
        if (then) then();
    });
    Node* no = PlaceIn(confirm_->CreateChild("No"), {170, -120}, {200, 200});
    Wire(Handle<PushButton>(IconButton(no, "sprites/icons/close.svg")), [this] { EndConfirm(); });
    // Going back from a question returns to the settings; the panel has a command of its own that
    // closes the corner.
    BackCommand::Set(*confirm_, [this] { EndConfirm(); });
    confirm_->SetActive(false);
    BackCommand::Set(*panel_, [this] { Close(); });
    panel_->SetActive(false);
}

// Serves language changes as well as settings, so the fixed texts are set again too.
void ParentsCorner::Refresh() {
    title_->SetText(Tr(N_("家长设置")));
    music_.name->SetText(Tr(N_("音乐")));
    effects_.name->SetText(Tr(N_("音效")));
    voice_.name->SetText(Tr(N_("语音")));
    language_.name->SetText(Tr(N_("语言")));
    smallChild_.name->SetText(Tr(N_("小小孩模式")));
    freeMode_.name->SetText(Tr(N_("自由模式")));
    idleSave_.name->SetText(Tr(N_("闲置时保存")));
    musicTest_->SetText(Tr(N_("试听")));
    effectsTest_->SetText(Tr(N_("试听")));
    clear_->SetText(Tr(N_("清除全部进度")));
    restore_->SetText(Tr(N_("恢复进度")));
    version_->SetText(Tr(N_("版本")) + " " + BIX_VERSION);

    music_.value->SetText(std::to_string(Volume(SoundManager::kMusicVolumeSetting)) + "%");
    effects_.value->SetText(std::to_string(Volume(SoundManager::kEffectsVolumeSetting)) + "%");
    auto showSwitch = [](Row& row, bool on) {
        row.value->SetText(OnOff(on));
        row.look->SetColor(on ? kOn : kOff);
    };
    // The fallback has to match the one this switch passes to Flip; otherwise the first press on
    // an unset voice setting would not change what is shown.
    showSwitch(voice_, Settings::GetBool(gs::kVoice, true));
    showSwitch(smallChild_, gs::SmallChildMode());
    showSwitch(freeMode_, gs::StoryFreeMode());
    const int idle = Settings::GetInt(gs::kAutosaveIdleSeconds, 30);
    idleSave_.value->SetText(Seconds(idle));
    idleSave_.look->SetColor(idle > 0 ? kOn : kOff);
    // Any language other than "en" marks the Chinese button.
    const bool english = Translation::Language() == "en";
    chinese_->SetColor(english ? kOff : kOn);
    english_->SetColor(english ? kOn : kOff);
    // Restoring can be pressed only while there is cleared progress to bring back.
    restoreButton_->SetInteractable(GameDataManager::HasClearedProgress());
}

void ParentsCorner::StepVolume(const char* key, int delta) {
    // Steps stop at the ends: 95 with a step of 10 is stored as 100, and 5 with a step of -10 as
    // 0.
    Settings::PutInt(key, std::clamp(Volume(key) + delta, 0, 100));
    Refresh();
}

void ParentsCorner::TestSound(bool music) {
    if (SoundManager* sound = SoundManager::Instance.Get()) sound->PlayTestSound(music);
}

void ParentsCorner::Flip(const char* key, bool fallback) {
    // `fallback` is what an unset key counts as: with true, the first press stores false.
    Settings::PutBool(key, !Settings::GetBool(key, fallback));
    Refresh();
}

void ParentsCorner::NextIdleInterval() {
    const int now = Settings::GetInt(gs::kAutosaveIdleSeconds, 30);
    // Finds the first interval longer than the present one and wraps round at the end. With
    // intervals of 0, 30 and 60, 30 leads to 60, 60 to 0, and a stored 45 to 60. This needs
    // kIdleSeconds in ascending order and not empty.
    auto next = std::upper_bound(kIdleSeconds.begin(), kIdleSeconds.end(), now);
    Settings::PutInt(gs::kAutosaveIdleSeconds,
                     next == kIdleSeconds.end() ? kIdleSeconds.front() : *next);
    Refresh();
}

void ParentsCorner::UseLanguage(const std::string& language) {
    Settings::PutString(gs::kLanguage, language);
    UseGameLanguage(language);  // the listeners redraw the corner and the chooser
}

void ParentsCorner::AskClear() {
    // Clearing takes three steps: the gate again, then two questions. The yes button of the first
    // runs the callback that sets the second, and only a yes there clears. Refresh then brings the
    // restore button up to date. A refused gate leaves everything as it was.
    ParentGate::Ask([this] {
        Confirm(N_("要清除全部进度吗？"), [this] {
            Confirm(N_("真的要清除吗？所有场景的贴纸和图片都会清除。"), [this] {
                GameDataManager::ClearProgress();
                Refresh();
            });
        });
    });
}

void ParentsCorner::AskRestore() {
    // Restoring asks a single question and does not go through the gate a second time.
    Confirm(N_("要恢复清除前的进度吗？"), [this] {
        GameDataManager::RestoreClearedProgress();
        Refresh();
    });
}

void ParentsCorner::Confirm(const char* question, std::function<void()> onYes) {
    // `question` is the untranslated text. A question already on show is replaced, and its
    // callback is dropped unrun.
    confirmed_ = std::move(onYes);
    question_->SetText(Tr(question));
    confirm_->SetActive(true);
}

void ParentsCorner::EndConfirm() {
    // Saying no, going back, and opening or closing the corner all end here, so a dropped question
    // cannot run its action later.
    confirmed_ = nullptr;
    confirm_->SetActive(false);
}

}  // namespace app
