<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP" sourcelanguage="zh_CN">
<context>
    <name>CH_InRouteForm</name>
    <message><source>TextLabel</source><translation>TextLabel</translation></message>
</context>
<context>
    <name>HeadLineForm</name>
    <message><source>EQ增益步径</source><translation>EQゲインステップ</translation></message>
</context>
<context>
    <name>InputEQForm</name>
    <message><source>输入类型</source><translation>入力タイプ</translation></message>
    <message><source>波段</source><translation>バンド</translation></message>
    <message><source>频率</source><translation>周波数</translation></message>
    <message><source>Q值</source><translation>Q値</translation></message>
    <message><source>增益</source><translation>ゲイン</translation></message>
    <message><source>直通</source><translation>バイパス</translation></message>
    <message><source>图示均衡</source><translation>G.EQモード</translation></message>
    <message><source>参量均衡</source><translation>P.EQモード</translation></message>
    <message><source>恢复均衡</source><translation>EQ復元</translation></message>
    <message><source>直通均衡</source><translation>EQバイパス</translation></message>
    <message><source>重置均衡</source><translation>EQリセット</translation></message>
    <message><source>确认PEQ转GEQ模式？</source><translation>P.EQからG.EQに切り替えますか？
（すべての設定が失われます）</translation></message>
    <message><source>确认GEQ转PEQ模式？</source><translation>G.EQからP.EQに切り替えますか？
（すべての設定が失われます）</translation></message>
    <message><source>确认重置所有均衡？</source><translation>EQをリセットするとすべての設定が消去されます。
続行しますか？</translation></message>
    <message><source>确定直通所有均衡?</source><translation>すべてのEQをバイパスしますか？</translation></message>
    <message><source>确定恢复所有均衡?</source><translation>すべてのEQを復元しますか？</translation></message>
</context>
</TS>
