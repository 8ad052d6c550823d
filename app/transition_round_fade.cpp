#include "app/transition_round_fade.h"

#include "engine/actions/actions.h"

using namespace eng;

Ptr<TransitionRoundFade> TransitionRoundFade::create(float duration, Scene* next) {
    Ptr<TransitionRoundFade> t = make<TransitionRoundFade>();
    // A failed initWith gives an empty pointer, so callers must check the result.
    if (!t->initWith(duration, next)) return nullptr;
    return t;
}

void TransitionRoundFade::onEnter() {
    TransitionScene::onEnter();
    if (in_) in_->setVisible(false);
    // Without its picture the transition still keeps its timing.
    Ptr<Sprite> pic = Sprite::create("CCTransitionRoundFade.png");
    // Every scene change shows the cover: it stays, instead of being decoded again
    // (twice its size in flight) just when both scenes' pictures are held at once.
    // Never destroyed: the last cover outlives the renderer at exit.
    static Ptr<Texture>* kept = new Ptr<Texture>;
    if (pic && kept->get() != pic->texture()) *kept = pic->texture();
    cover_ = pic ? Ptr<Node>(pic) : Node::create();
    cover_->setPosition(384, 512);
    cover_->setScale(17.0f);
    addChild(cover_.get(), 2);
    float half = duration_ / 2;
    cover_->runAction(seq(ScaleTo::create(half, 1.0f), CallFunc::create([this] { hideOutShowIn(); }),
                          ScaleTo::create(half, 17.0f), CallFunc::create([this] { finish(); })));
}

void TransitionRoundFade::onExit() {
    if (cover_) {
        removeChild(cover_.get());
        cover_ = nullptr;
    }
    TransitionScene::onExit();
}
