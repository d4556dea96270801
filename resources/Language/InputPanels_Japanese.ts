<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP" sourcelanguage="zh_CN">
<context>
    <name>HiAUX_SelectDlg</name>
    <message><source>输入方式设置</source><translation>入力方式の設定</translation></message>
    <message><source>一键清空</source><translation>クリア</translation></message>
    <message><source>下一步</source><translation>次へ</translation></message>
    <message><source>进入调音</source><translation>調整開始</translation></message>
    <message><source>自定义</source><translation>カスタム</translation></message>
    <message><source>前声场立体声(2CH)</source><translation>フロントステレオ(2CH)</translation></message>
    <message><source>四声道全频(4CH)</source><translation>4CHフルレンジ(4CH)</translation></message>
    <message><source>四声道全频+前中置(5CH)</source><translation>4CH + FC(5CH)</translation></message>
    <message><source>四声道全频+超低(5CH)</source><translation>4CH + サブW(5CH)</translation></message>
    <message><source>四声道全频+左右超低(6CH)</source><translation>4CH + L/RサブW(6CH)</translation></message>
    <message><source>前主动二分频+后全频(6CH)</source><translation>フロント2way + リア(6CH)</translation></message>
    <message><source>前主动二分频+后全频
+超低(7CH)</source><translation>フロント2way + リア
+ サブW(7CH)</translation></message>
    <message><source>四声道全频+前中置
+左右超低(7CH)</source><translation>4CH + FC
+ L/RサブW(7CH)</translation></message>
    <message><source>前主动二分频+后全频
+左右超低(8CH)</source><translation>フロント2way + リア
+ L/RサブW(8CH)</translation></message>
    <message><source>前主动二分频+后全频+前中置
+超低(8CH)</source><translation>フロント2way + リア + FC
+ サブW(8CH)</translation></message>
    <message><source>前主动二分频+后全频+前中置
+左右超低(9CH)</source><translation>フロント2way + リア + FC
+ L/RサブW(9CH)</translation></message>
    <message><source>前主动三分频+后全频+超低(9CH)</source><translation>フロント3way + リア
+ サブW(9CH)</translation></message>
    <message><source>前主动三分频+后全频
+左右超低(10CH)</source><translation>フロント3way + リア
+ L/RサブW(10CH)</translation></message>
    <message><source>前主动三分频+后全频+前中置
+超低(10CH)</source><translation>フロント3way + リア + FC
+ サブW(10CH)</translation></message>
    <message><source>前主动三分频+后全频+前中置
+左右超低(11CH)</source><translation>フロント3way + リア + FC
+ L/RサブW(11CH)</translation></message>
    <message><source>前主动三分频+后主动二分频
+前中置+超低(12CH)</source><translation>フロント3way + リア2way
+ FC + サブW(12CH)</translation></message>
    <message><source>前主动二分频+后主动二分频+
前中置+后中置+左右超低(12CH)</source><translation>フロント2way + リア2way +
FC + RC + L/RサブW(12CH)</translation></message>
</context>
<context>
    <name>InHPFForm</name>
    <message><source>宁克-锐</source><translation>L-R</translation></message>
    <message><source>巴特沃斯</source><translation>バターワース</translation></message>
    <message><source>贝塞尔</source><translation>ベッセル</translation></message>
    <message><source>空</source><translation>なし</translation></message>
    <message><source>高通滤波器</source><translation>HPF</translation></message>
    <message><source>低通滤波器</source><translation>LPF</translation></message>
    <message><source>类型</source><translation>タイプ</translation></message>
    <message><source>频率</source><translation>周波数</translation></message>
    <message><source>斜率</source><translation>スロープ</translation></message>
</context>
<context>
    <name>InPhaseGainForm</name>
    <message><source>通道设置</source><translation>チャンネル設定</translation></message>
    <message><source>增益</source><translation>ゲイン</translation></message>
    <message><source>相位</source><translation>位相</translation></message>
    <message><source>正相</source><translation>0°</translation></message>
    <message><source>反相</source><translation>180°</translation></message>
</context>
</TS>
