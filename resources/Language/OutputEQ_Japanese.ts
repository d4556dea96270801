<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP" sourcelanguage="zh_CN">
<context>
    <name>EQForm</name>
    <message><source>输出类型</source><translation>出力タイプ</translation></message>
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
    <message><source>确定参量均衡转为图示均衡？
（所有设置将会丢失）</source><translation>P.EQからG.EQに切り替えますか？
（すべての設定が失われます）</translation></message>
    <message><source>确定图示均衡转为参量均衡？
（所有设置将会丢失）</source><translation>G.EQからP.EQに切り替えますか？
（すべての設定が失われます）</translation></message>
    <message><source>确定重置所有均衡？</source><translation>EQをリセットするとすべての設定が消去されます。
続行しますか？</translation></message>
    <message><source>确定直通所有均衡?</source><translation>すべてのEQをバイパスしますか？</translation></message>
    <message><source>确定恢复所有均衡?</source><translation>すべてのEQを復元しますか？</translation></message>
    <message><source>通道类型不能为空</source><translation>チャンネルタイプを空にすることはできません</translation></message>
    <message><source>桥接</source><translation>ブリッジ</translation></message>
    <message><source>立体声</source><translation>ステレオ</translation></message>
</context>
</TS>
