#include "app/transition_round_fade.h"

#include "engine/actions/actions.h"
#include "engine/render/texture_cache.h"

using namespace eng;

Ptr<TransitionRoundFade> TransitionRoundFade::create(float duration, Scene* next) {
    Ptr<TransitionRoundFade> t = make<TransitionRoundFade>();
    if (!t->initWith(duration, next)) return nullptr;
    return t;
}

void TransitionRoundFade::keepCoverPicture() {
    // Never released, not even at exit, when the renderer it lives in is gone.
    static auto* kept = new Ptr<Texture>();
    // Asked each time, in case the cache has been emptied whole since.
    if (Ptr<Texture> t = TextureCache::shared().get(kCoverPicture)) *kept = std::move(t);
}

void TransitionRoundFade::onEnter() {
    TransitionScene::onEnter();
    if (in_) in_->setVisible(false);
    keepCoverPicture();
    // Without its picture the transition still keeps its timing.
    Ptr<Sprite> pic = Sprite::create(kCoverPicture);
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
