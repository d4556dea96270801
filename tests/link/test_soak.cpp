// Nothing is lost: thousands of random edits made while linked all reach the processor.

#include "LinkFixture.h"

#include <QRandomGenerator>
#include <QtTest>

using namespace linktest;

class TestSoak : public QObject {
    Q_OBJECT

private slots:
    void randomEditsAllArrive_data();
    void randomEditsAllArrive();
};

namespace {

// One edit of the kind a page makes, under the store lock held by the caller.
void RandomEdit(QRandomGenerator &rng)
{
    auto pick = [&rng](int n) { return int(rng.bounded(n)); };
    const bool output = rng.bounded(2) == 1;
    switch (pick(7)) {
    case 0: {   // an EQ band
        EqBand &b = output ? EditBlock.outputs[pick(14)].bands[pick(31)]
                           : EditBlock.inputs[pick(17)].bands[pick(10)];
        switch (pick(3)) {
        case 0: b.freq = std::uint16_t(20 + pick(19981)); break;
        case 1: b.gain = std::uint16_t(480 + pick(241)); break;
        default: b.bwIndex = std::uint16_t(pick(296)); break;
        }
        break;
    }
    case 1: {   // a crossover
        XoverData &x = output ? EditBlock.outputs[pick(14)].xover : EditBlock.inputs[pick(17)].xover;
        x.hpfFreq = std::uint16_t(20 + pick(1000));
        x.lpfSlope = std::uint8_t(pick(9));
        break;
    }
    case 2: {   // a gain or a mute
        ChannelCtrl &c = output ? EditBlock.outputs[pick(14)].ctrl : EditBlock.inputs[pick(17)].ctrl;
        if (rng.bounded(4) == 0)
            c.on = std::uint8_t(pick(2));
        else
            c.gain = std::uint16_t(pick(661));
        break;
    }
    case 3:   // a delay
        EditBlock.outputs[pick(14)].ctrl.delay = std::uint16_t(pick(3841));
        break;
    case 4:
    case 5:   // a mixer level
        EditBlock.outputs[pick(14)].mix[pick(24)] = std::uint8_t(pick(101));
        break;
    default: {   // a system byte the detector sends
        auto *sys = reinterpret_cast<std::uint8_t *>(&EditSystem);
        static const int blocks[][2] = {{0, 8}, {8, 16}, {16, 64}, {64, 72}, {80, 88}};
        const auto &b = blocks[pick(5)];
        sys[b[0] + pick(b[1] - b[0])] = std::uint8_t(pick(256));
        break;
    }
    }
}

} // namespace

void TestSoak::randomEditsAllArrive_data()
{
    QTest::addColumn<quint32>("seed");
    QTest::newRow("seed 1") << quint32(1);
    QTest::newRow("seed 20240917") << quint32(20240917);
}

void TestSoak::randomEditsAllArrive()
{
    QFETCH(quint32, seed);
    LinkFixture fx;
    QVERIFY(fx.link());
    QVERIFY(fx.settle());

    QRandomGenerator rng(seed);
    int made = 0;
    while (made < 3000) {
        const int burst = 1 + int(rng.bounded(25));
        {
            StoreGuard guard;
            for (int i = 0; i < burst; ++i)
                RandomEdit(rng);
        }
        made += burst;
        QTest::qWait(int(rng.bounded(3)));
    }
    QVERIFY(fx.settle(120000));

    StoreGuard guard;
    for (int ch = 0; ch < 17; ++ch)
        QCOMPARE(fx.proc->inputRecord(0, ch), Bytes(EditBlock.inputs[ch]));
    for (int ch = 0; ch < 14; ++ch)
        QCOMPARE(fx.proc->outputRecord(0, ch), Bytes(EditBlock.outputs[ch]));
    const QByteArray sys = fx.proc->systemBytes();
    QCOMPARE(sys.left(72), Bytes(EditSystem).left(72));
    QCOMPARE(sys.mid(80, 8), Bytes(EditSystem).mid(80, 8));
    // The sound was edited, so it carries the custom name, on both sides.
    QCOMPARE(fx.proc->groupName(0).left(15), Bytes(EditBlock.header.name).left(15));
    QCOMPARE(fx.rec->closed, 0);
}

QTEST_GUILESS_MAIN(TestSoak)
#include "test_soak.moc"
