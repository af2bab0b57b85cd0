#pragma once
// One squad unit: its look follows its level, it runs, fights, passes its ball and reports
// to the player manager through three notifications. The unit never removes itself: its
// listener decides what a fall means for the squad.
#include <cstdint>
#include <string>
#include <vector>

#include "game/app/hazard_kinds.hpp"
#include "game/content/physics_layers.hpp"
#include "game/squad/abs_player.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/ref.hpp"
#include "platform/particles/particle_effect.hpp"
#include "platform/physics/collider.hpp"
#include "platform/tween/tween_system.hpp"
#include "platform/ui/image_graphic.hpp"
#include "platform/core/listeners.hpp"

namespace tz::quarn::game {

class IHazard;
class PlayerTrigger;

class Player : public AbsPlayer {
public:
    // Raised by Death() with (this unit, false).
    platform::Listeners<Player&, bool> OnDestroy;
    // The unit has earned this much money.
    platform::Listeners<std::int32_t> OnMoneyTrigger;
    // The unit has reached the finish of the level.
    platform::Listeners<> OnLevelEnd;

    static constexpr const char* _enemyLayerName = layers::kEnemyName;
    static constexpr const char* _playerLayerName = layers::kPlayerName;
    // What bringing down each kind of hazard earns; the level application takes them from
    // the balance the engine plays.
    std::int32_t _gainMoneyEnemy = EconomyBalance{}.enemyReward;
    std::int32_t _gainMoneyWall = EconomyBalance{}.wallReward;
    std::int32_t _gainMoneyObstacle = EconomyBalance{}.obstacleReward;
    // The field above that bringing down a hazard of `kind` earns.
    static std::int32_t Player::* gainMoneyField(HazardKind kind);
    std::int32_t GainMoney(HazardKind kind) const { return this->*gainMoneyField(kind); }
    // Vertical step of the body texture per level: each level shows its own colour band.
    static constexpr float _textureOffsetStep = -0.065f;

    // What the unit template wires up; every copy gets references into its own tree.
    struct SceneRefs {
        std::vector<platform::Ref<platform::Animator>> animators;
        platform::Ref<platform::WorldLabel> levelText;
        std::vector<platform::Ref<platform::GameObject>> bodyParts;
        std::vector<platform::Ref<platform::GameObject>> balls;
        platform::Ref<platform::Collider> col;
        platform::Ref<PlayerTrigger> playerTrigger;
        platform::ParticleEffect hitParticle;
        std::vector<platform::Sprite> spriteOutlines;
        std::vector<platform::Sprite> spriteInner;
        platform::Ref<platform::ImageGraphic> outlineImage;
        platform::Ref<platform::ImageGraphic> innerImage;
    };
    void setSceneRefs(const SceneRefs& refs);

    // Properties.
    const std::vector<platform::Ref<platform::GameObject>>& BallsList() const { return _ballsList; }
    bool IsHitEnemy() const { return _isHitEnemy; }
    void SetIsHitEnemy(bool on) { _isHitEnemy = on; }
    const platform::Ref<platform::ImageGraphic>& InnerImage() const { return _innerImage; }
    void SetInnerImage(platform::Ref<platform::ImageGraphic> image) { _innerImage = std::move(image); }

    // Read-outs for the board, tests and tools.
    const std::vector<platform::Ref<platform::GameObject>>& BodyParts() const { return _bodyParts; }
    const platform::Ref<platform::ImageGraphic>& OutlineImage() const { return _outlineImage; }
    const platform::Ref<platform::Collider>& Col() const { return _col; }
    const platform::Ref<PlayerTrigger>& Trigger() const { return _playerTrigger; }
    // Before the run of a squad of `squadSize`: builds the flashes of its hits and catches
    // and takes room for the balls that may be passed to it, so that the run makes no new
    // objects.
    void PrepareForRun(std::size_t squadSize);
    const platform::ParticleEffect& HitParticle() const { return _hitParticle; }
    std::int32_t CatchBall() const { return _catchBall; }
    // The level on the label and the badge: bought level plus caught balls.
    std::int32_t ShownLevel() const { return _level + _catchBall; }
    // Whether the look of the level has been applied (first active frame).
    bool IsLevelApplied() const { return _levelApplied; }
    bool IsMoving() const { return _moveTween.isActive(); }
    bool IsSteppingBack() const { return _backStepTween.isActive(); }
    // Where the unit is in its run, for the driver and tests (player_movement.cpp).
    enum class RunState { Idle, Running, SteppingBack, Stopped };
    RunState runState() const;
    // Vertical texture offset of the body at `level`, in single precision.
    static float TextureOffsetForLevel(std::int32_t level) {
        return 1.0f + static_cast<float>(level - 1) * _textureOffsetStep;
    }

    // Sets the named trigger on every controller, in list order.
    void PlayAnimation(const std::string& animationName);
    // Puts the unit at once at StartPosition.
    void SetDefaultPosition();
    // A hit for `damage`; the badge's inner fill shows the health lost.
    void UpdateHealth(std::int32_t damage);
    // Catches a teammate's ball: stronger, and one level higher on the label.
    void UpgradePlayer(platform::Collider& ballCollider);
    void OnBallEnterHandler(platform::Collider& cld);
    void OnMoneyTriggerHandler(std::int32_t money);
    void OnLevelEndHandler();
    void Death() override;

    // Movement (player_movement.cpp).
    void StartMove();
    void BackStepMove();
    void KillMoveTween();
    void KillBackStepTween();
    void OpenColliderTrigger();
    void CloseColliderTrigger();

    // Contact and combat (player_contact.cpp).
    void onContactEnter(platform::Collider& mine, platform::Collider& other) override;
    // One bump: the same exchange for every kind of hazard.
    void ExchangeHits(IHazard& hazard);
    // The exchange by the names of the three kinds the track has.
    void CheckEnemyCollision(IHazard& enemy);
    void CheckWallCollision(IHazard& wall);
    void CheckObstacleCollision(IHazard& obstacle);

    // Passing (player_pass.cpp). `players` is the squad list; the fallen unit takes itself
    // out of it.
    void FindPlayerForPass(std::vector<platform::Ref<Player>>& players);
    void ThrowBall(Player& player);

protected:
    // Applies the level: look, health, damage, trigger subscriptions.
    void onFirstFrame() override;
    void onDestroy() override;

private:
    void ApplyLevel();
    // The unit's numbers and the run's from the balance the engine plays.
    void ApplyBalance();
    void ShowBadge(std::int32_t shownLevel);
    void ShowLevelText(std::int32_t shownLevel);

    std::vector<platform::Ref<platform::GameObject>> _bodyParts;
    std::vector<platform::Ref<platform::GameObject>> _ballsList;
    platform::Tween _moveTween;
    platform::Tween _backStepTween;
    platform::Ref<platform::Collider> _col;
    platform::Ref<PlayerTrigger> _playerTrigger;
    bool _isHitEnemy = false;
    platform::ParticleEffect _hitParticle;
    std::int32_t _catchBall = 0;
    std::vector<platform::Sprite> _spriteOutlines;
    std::vector<platform::Sprite> _spriteInner;
    platform::Ref<platform::ImageGraphic> _outlineImage;
    platform::Ref<platform::ImageGraphic> _innerImage;

    bool _levelApplied = false;
    platform::ListenerId _ballEnterId = 0;
    platform::ListenerId _moneyTriggerId = 0;
    RunBalance _run;
    // Took a stop slot of the level end (OpenColliderTrigger) and has not run since.
    bool _isStopped = false;
};

}  // namespace tz::quarn::game
