<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="zh_CN">
<context>
    <name>AMPDialog</name>
    <message><source>内置功放</source><translation>Built-in AMP</translation></message>
    <message><source>功放开关</source><translation>Amplifier switch</translation></message>
</context>
<context>
    <name>AboutDlg</name>
    <message><source>关于</source><translation>About</translation></message>
    <message><source>软件版本：</source><translation>Software version:</translation></message>
    <message><source>设备版本：</source><translation>Device version:</translation></message>
    <message><source>调音软件仅用于本公司出品的数字音频处理器，请勿用于其他设备。</source><translation>This tuning software is only for the digital sound processors made by our company. Do not use it with other devices.</translation></message>
</context>
<context>
    <name>AdvDlg</name>
    <message><source>噪声门限设置</source><translation>Input noise threshold set</translation></message>
    <message><source>系统噪声门限：</source><translation>Noise threshold:</translation></message>
    <message><source>关闭</source><translation>OFF</translation></message>
    <message><source>混音启动阀值：</source><translation>Boot theshold:</translation></message>
    <message><source>主音量衰减值：</source><translation>Attenuation:</translation></message>
    <message><source>混音释放时间：</source><translation>Release time:</translation></message>
</context>
<context>
    <name>AudioMix</name>
    <message><source>辅助音源选择</source><translation>Mix  source selection</translation></message>
    <message><source>光纤</source><translation>Optical</translation></message>
    <message><source>同轴</source><translation>Coaxial</translation></message>
    <message><source>蓝牙</source><translation>Bluetooth</translation></message>
    <message><source>高电平</source><translation>Hi.Level</translation></message>
    <message><source>AUX</source><translation>AUX</translation></message>
    <message><source>关闭</source><translation>OFF</translation></message>
</context>
<context>
    <name>AudioSetDlg</name>
    <message><source>主音源选择</source><translation>Main source selection</translation></message>
    <message><source>主音源衰减量</source><translation>Main source attenuation</translation></message>
    <message><source>光纤</source><translation>Optical</translation></message>
    <message><source>同轴</source><translation>Coaxial</translation></message>
    <message><source>蓝牙</source><translation>Bluetooth</translation></message>
    <message><source>高电平</source><translation>Hi.Level</translation></message>
    <message><source>AUX</source><translation>AUX</translation></message>
</context>
<context>
    <name>CH_Map_Button</name>
    <message><source>左</source><translation>Left</translation></message>
    <message><source>右</source><translation>Right</translation></message>
    <message><source>高频</source><translation>Tweeter</translation></message>
    <message><source>中频</source><translation>Midrange</translation></message>
    <message><source>低频</source><translation>Subwoofer</translation></message>
    <message><source>中高频</source><translation>M &amp;&amp; T</translation></message>
    <message><source>中低频</source><translation>Woofer</translation></message>
    <message><source>全频</source><translation>Full-range</translation></message>
    <message><source>空</source><translation>Null</translation></message>
    <message><source>前置</source><translation>Front</translation></message>
    <message><source>后置</source><translation>Rear</translation></message>
    <message><source>中置</source><translation>Center</translation></message>
    <message><source>超低</source><translation>Subwoofer</translation></message>
    <message><source>环绕</source><translation>Surround</translation></message>
</context>
<context>
    <name>ChannelCustomDlg</name>
    <message><source>自定义</source><translation>Custom</translation></message>
    <message><source>请选择需要定义通道的数量，不需要请选择跳过。</source><translation>Need to define the channel number, please select;
No need to ignore</translation></message>
    <message><source>设置高电平输入通道个数</source><translation>Set high level input channel number</translation></message>
    <message><source>设置输出通道个数</source><translation>Set output channel number</translation></message>
    <message><source>上一步</source><translation>Back</translation></message>
    <message><source>进入调音</source><translation>Enter</translation></message>
</context>
<context>
    <name>Channel_LineDlg</name>
    <message><source>EQ增益步径</source><translation>EQ Gain step</translation></message>
</context>
<context>
    <name>DataCommunication</name>
    <message><source>连接Usb</source><translation>Connecting USB</translation></message>
    <message><source>擦除中...</source><translation>Erasing...</translation></message>
</context>
<context>
    <name>DelayArrowWidget</name>
    <message><source>毫秒</source><translation>ms</translation></message>
    <message><source>厘米</source><translation>cm</translation></message>
    <message><source>英寸</source><translation>inch</translation></message>
</context>
<context>
    <name>DelayOFFDlg</name>
    <message><source>关机延时</source><translation>Shutdown delay</translation></message>
    <message><source>秒</source><translation>s</translation></message>
</context>
<context>
    <name>EQFilter</name>
    <message><source>关闭</source><translation>OFF</translation></message>
</context>
<context>
    <name>EQForm</name>
    <message><source>输出类型</source><translation>Output type</translation></message>
    <message><source>波段</source><translation>Band</translation></message>
    <message><source>频率</source><translation>Freq.</translation></message>
    <message><source>Q值</source><translation>Q Value</translation></message>
    <message><source>增益</source><translation>Gain</translation></message>
    <message><source>直通</source><translation>Bypass</translation></message>
    <message><source>图示均衡</source><translation>G.EQ Mode</translation></message>
    <message><source>参量均衡</source><translation>P.EQ Mode</translation></message>
    <message><source>恢复均衡</source><translation>Restore EQ</translation></message>
    <message><source>直通均衡</source><translation>Bypass EQ</translation></message>
    <message><source>重置均衡</source><translation>Reset EQ</translation></message>
    <message><source>确定参量均衡转为图示均衡？
（所有设置将会丢失）</source><translation>Are you sure you wan't to switch from P.EQ
to G.EQ? (All settings will be lost)</translation></message>
    <message><source>确定图示均衡转为参量均衡？
（所有设置将会丢失）</source><translation>Are you sure you wan't to switch from G.EQ
to P.EQ? (All settings will be lost)</translation></message>
    <message><source>确定重置所有均衡？</source><translation>Resetting the EQ will erase all settings.
Do you wan't to continue？</translation></message>
    <message><source>确定直通所有均衡?</source><translation>Are you sure you wan't to Bypass all EQ?</translation></message>
    <message><source>确定恢复所有均衡?</source><translation>Are you sure you wan't to Restore all EQ?</translation></message>
    <message><source>通道类型不能为空</source><translation>The channel type cannot be empty</translation></message>
    <message><source>桥接</source><translation>Bridge</translation></message>
    <message><source>立体声</source><translation>Stereo</translation></message>
</context>
<context>
    <name>EncryPwd_Dlg</name>
    <message><source>加密</source><translation>Encryption</translation></message>
    <message><source>解密</source><translation>Decryption</translation></message>
    <message><source>密码：</source><translation>Password：</translation></message>
    <message><source>取消</source><translation>Cancel</translation></message>
    <message><source>清空数据</source><translation>Clear</translation></message>
    <message><source>确定</source><translation>OK</translation></message>
    <message><source>密码不能为空</source><translation>Password cannot be blank</translation></message>
    <message><source>请输入六位密码</source><translation>Please input the password of 6 numbers</translation></message>
    <message><source>密码错误</source><translation>Wrong password</translation></message>
</context>
<context>
    <name>FreeLinkButton</name>
    <message><source>联调 </source><translation>Link </translation></message>
    <message><source>取消联调</source><translation>Unlink</translation></message>
</context>
<context>
    <name>HPFForm</name>
    <message><source>宁克-锐</source><translation>Link-Ril</translation></message>
    <message><source>巴特沃斯</source><translation>Butter-W</translation></message>
    <message><source>贝塞尔</source><translation>Bessel</translation></message>
    <message><source>空</source><translation>Null</translation></message>
    <message><source>高通滤波器</source><translation>H.P.F.</translation></message>
    <message><source>低通滤波器</source><translation>L.P.F.</translation></message>
    <message><source>类型</source><translation>Type</translation></message>
    <message><source>频率</source><translation>Freq.</translation></message>
    <message><source>斜率</source><translation>Slope</translation></message>
</context>
<context>
    <name>HeadLineForm</name>
    <message><source>EQ增益步径</source><translation>EQ Gain step</translation></message>
</context>
<context>
    <name>HiAUX_SelectDlg</name>
    <message><source>输入方式设置</source><translation>Input mode setting</translation></message>
    <message><source>一键清空</source><translation>Clear</translation></message>
    <message><source>下一步</source><translation>Next</translation></message>
    <message><source>进入调音</source><translation>Enter</translation></message>
    <message><source>自定义</source><translation>Customized</translation></message>
    <message><source>前声场立体声(2CH)</source><translation>Front sound field stereo(2CH)</translation></message>
    <message><source>四声道全频(4CH)</source><translation>Four-CH (4CH)</translation></message>
    <message><source>四声道全频+前中置(5CH)</source><translation>Four-CH + FC(5CH)</translation></message>
    <message><source>四声道全频+超低(5CH)</source><translation>Four-CH + SubW (5CH)</translation></message>
    <message><source>四声道全频+左右超低(6CH)</source><translation>Four-CH + L&amp;R-SubW(6CH)</translation></message>
    <message><source>前主动二分频+后全频(6CH)</source><translation>Front 2way + Rear (6CH)</translation></message>
    <message><source>前主动二分频+后全频
+超低(7CH)</source><translation>Front 2way + Rear + 
SubW(7CH)</translation></message>
    <message><source>四声道全频+前中置
+左右超低(7CH)</source><translation>Four-CH + FC + 
L&amp;R-SubW(7CH)</translation></message>
    <message><source>前主动二分频+后全频
+左右超低(8CH)</source><translation>Front 2way + Rear + 
L&amp;R-SubW(8CH)</translation></message>
    <message><source>前主动二分频+后全频+前中置
+超低(8CH)</source><translation>Front 2way + Rear + FC
 + SubW(8CH)</translation></message>
    <message><source>前主动二分频+后全频+前中置
+左右超低(9CH)</source><translation>Front 2way + Rear + FC
 + L&amp;R-SubW(9CH)</translation></message>
    <message><source>前主动三分频+后全频+超低(9CH)</source><translation>Front 3way + Rear + 
SubW(9CH)</translation></message>
    <message><source>前主动三分频+后全频
+左右超低(10CH)</source><translation>Front 3way + Rear + 
L&amp;R-SubW(10CH)</translation></message>
    <message><source>前主动三分频+后全频+前中置
+超低(10CH)</source><translation>Front 3way + Rear + FC
+ SubW(10CH)</translation></message>
    <message><source>前主动三分频+后全频+前中置
+左右超低(11CH)</source><translation>Front 3way + Rear + FC
+ L&amp;R-SubW(11CH)</translation></message>
    <message><source>前主动三分频+后主动二分频
+前中置+超低(12CH)</source><translation>Front 3way + Rear 2way + FC
+ SubW(12CH)</translation></message>
    <message><source>前主动二分频+后主动二分频+
前中置+后中置+左右超低(12CH)</source><translation>Front 2way + Rear 2way + 
FC + RC + L&amp;R-SubW(12CH)</translation></message>
</context>
<context>
    <name>InHPFForm</name>
    <message><source>宁克-锐</source><translation>Link-Ril</translation></message>
    <message><source>巴特沃斯</source><translation>Butter-W</translation></message>
    <message><source>贝塞尔</source><translation>Bessel</translation></message>
    <message><source>空</source><translation>Null</translation></message>
    <message><source>高通滤波器</source><translation>H.P.F.</translation></message>
    <message><source>低通滤波器</source><translation>L.P.F.</translation></message>
    <message><source>类型</source><translation>Type</translation></message>
    <message><source>频率</source><translation>Freq.</translation></message>
    <message><source>斜率</source><translation>Slope</translation></message>
</context>
<context>
    <name>InPhaseGainForm</name>
    <message><source>通道设置</source><translation>Channel settings</translation></message>
    <message><source>增益</source><translation>Gain</translation></message>
    <message><source>相位</source><translation>Phase</translation></message>
    <message><source>正相</source><translation>0°</translation></message>
    <message><source>反相</source><translation>180°</translation></message>
</context>
<context>
    <name>InputEQForm</name>
    <message><source>输入类型</source><translation>Input type</translation></message>
    <message><source>波段</source><translation>Band</translation></message>
    <message><source>频率</source><translation>Freq.</translation></message>
    <message><source>Q值</source><translation>Q Value</translation></message>
    <message><source>增益</source><translation>Gain</translation></message>
    <message><source>直通</source><translation>Bypass</translation></message>
    <message><source>图示均衡</source><translation>G.EQ Mode</translation></message>
    <message><source>参量均衡</source><translation>P.EQ Mode</translation></message>
    <message><source>恢复均衡</source><translation>Restore EQ</translation></message>
    <message><source>直通均衡</source><translation>Bypass EQ</translation></message>
    <message><source>重置均衡</source><translation>Reset EQ</translation></message>
    <message><source>确认PEQ转GEQ模式？</source><translation>Switch from P.EQ to G.EQ?
( All settings will be lost )</translation></message>
    <message><source>确认GEQ转PEQ模式？</source><translation>Switch from G.EQ to P.EQ?
( All settings will be lost )</translation></message>
    <message><source>确认重置所有均衡？</source><translation>Resetting the EQ will erase all settings. 
Do you want to continue?</translation></message>
    <message><source>确定直通所有均衡?</source><translation>Are you sure you wan't to Bypass all EQ?</translation></message>
    <message><source>确定恢复所有均衡?</source><translation>Are you sure you wan't to Restore all EQ?</translation></message>
</context>
<context>
    <name>LoadDisplayDlg</name>
    <message><source>数据加载中</source><translation>Loading data</translation></message>
</context>
<context>
    <name>MCUPreset_Load_Save_Dlg</name>
    <message><source>预置</source><translation>Preset </translation></message>
    <message><source>预置音效</source><translation>Preset sound effect</translation></message>
    <message><source>*鼠标右键可删除预置音效。</source><translation>Presets can be deleted by right click on Mouse.</translation></message>
    <message><source>确定删除预置</source><translation>Are you sure you wan't to delete Preset </translation></message>
    <message><source>？</source><translation>?</translation></message>
    <message><source>未连接设备</source><translation>No device connected</translation></message>
</context>
<context>
    <name>MainGain_Dlg</name>
    <message><source>总音量</source><translation>Master Vol</translation></message>
</context>
<context>
    <name>MixRouteWidget</name>
    <message><source>光纤左</source><translation>Optical-L</translation></message>
    <message><source>光纤右</source><translation>Optical-R</translation></message>
    <message><source>同轴左</source><translation>Coaxial-L</translation></message>
    <message><source>同轴右</source><translation>Coaxial-R</translation></message>
    <message><source>蓝牙左</source><translation>BT-L</translation></message>
    <message><source>蓝牙右</source><translation>BT-R</translation></message>
    <message><source>高电平</source><translation>Hi.Level</translation></message>
    <message><source>低电平左</source><translation>AUX-L</translation></message>
    <message><source>低电平右</source><translation>AUX-R</translation></message>
</context>
<context>
    <name>MixerForm</name>
    <message><source>光纤左</source><translation>Optical-L</translation></message>
    <message><source>光纤右</source><translation>Optical-R</translation></message>
    <message><source>同轴左</source><translation>Coaxial-L</translation></message>
    <message><source>同轴右</source><translation>Coaxial-R</translation></message>
    <message><source>蓝牙左</source><translation>BT-L</translation></message>
    <message><source>蓝牙右</source><translation>BT-R</translation></message>
    <message><source>高电平1</source><translation>Hi.Level 1</translation></message>
    <message><source>高电平2</source><translation>Hi.Level 2</translation></message>
    <message><source>高电平3</source><translation>Hi.Level 3</translation></message>
    <message><source>高电平4</source><translation>Hi.Level 4</translation></message>
    <message><source>高电平5</source><translation>Hi.Level 5</translation></message>
    <message><source>高电平6</source><translation>Hi.Level 6</translation></message>
    <message><source>高电平7</source><translation>Hi.Level 7</translation></message>
    <message><source>高电平8</source><translation>Hi.Level 8</translation></message>
    <message><source>高电平9</source><translation>Hi.Level 9</translation></message>
    <message><source>高电平10</source><translation>Hi.Level 10</translation></message>
    <message><source>高电平11</source><translation>Hi.Level 11</translation></message>
    <message><source>高电平12</source><translation>Hi.Level 12</translation></message>
    <message><source>低电平左</source><translation>AUX-L</translation></message>
    <message><source>低电平右</source><translation>AUX-R</translation></message>
    <message><source>切换模式将清空已设置的数据，确认继续？</source><translation>Switching the mode will clear the set data, are you sure to continue?</translation></message>
</context>
<context>
    <name>NumSpin</name>
    <message><source>Q值</source><translation>Q Value</translation></message>
    <message><source>EQ频率</source><translation>EQ Freq.</translation></message>
    <message><source>EQ增益</source><translation>EQ Gain</translation></message>
    <message><source>通道音量</source><translation>Channel volume</translation></message>
    <message><source>延时</source><translation>Delay</translation></message>
    <message><source>高低通频率</source><translation>X-Over Freq.</translation></message>
    <message><source>主音量</source><translation>Master volume</translation></message>
    <message><source>混音</source><translation>Mix</translation></message>
    <message><source>低音相位</source><translation>Bass phase</translation></message>
    <message><source>关闭</source><translation>OFF</translation></message>
    <message><source>检测到数据错误！</source><translation>Data error detected!</translation></message>
    <message><source>Pos数据错误：</source><translation> Pos data error: </translation></message>
    <message><source>忽略</source><translation>Ignore</translation></message>
    <message><source>恢复出厂</source><translation>Factory reset</translation></message>
</context>
<context>
    <name>OptionsMenuBtn</name>
    <message><source>选项</source><translation>Option</translation></message>
    <message><source>信号发生器</source><translation>Signal generator</translation></message>
    <message><source>输入联调设置</source><translation>Input link settings</translation></message>
    <message><source>输出联调设置</source><translation>Output link settings</translation></message>
    <message><source>内置功放</source><translation>Built-in AMP</translation></message>
    <message><source>固件更新</source><translation>Firmware update</translation></message>
    <message><source>恢复出厂设置</source><translation>Restore factory settings</translation></message>
    <message><source>关机延时</source><translation>Shutdown delay</translation></message>
    <message><source>语言</source><translation>Language</translation></message>
    <message><source>中文</source><translation>Chinese</translation></message>
    <message><source>英文</source><translation>English</translation></message>
    <message><source>关于</source><translation>About</translation></message>
    <message><source>数据已加密!</source><translation>Data is encrypted!</translation></message>
    <message><source>确定恢复出厂设置？</source><translation>Are you sure you wan't to restore the Factory settings?</translation></message>
    <message><source>未连接设备</source><translation>No device connected</translation></message>
</context>
<context>
    <name>PhaseGainForm</name>
    <message><source>通道设置</source><translation>Channel settings</translation></message>
    <message><source>增益</source><translation>Gain</translation></message>
    <message><source>低音相位</source><translation>Bass phase</translation></message>
    <message><source>相位</source><translation>Phase</translation></message>
    <message><source>正相</source><translation>0°</translation></message>
    <message><source>反相</source><translation>180°</translation></message>
</context>
<context>
    <name>PresetFileBtn</name>
    <message><source>文件</source><translation>File</translation></message>
    <message><source>加载电脑上场景文件</source><translation>Load PC Preset</translation></message>
    <message><source>另存为电脑上场景文件</source><translation>Save as PC Preset</translation></message>
    <message><source>加载整机场景</source><translation>Load All Presets</translation></message>
    <message><source>保存整机场景</source><translation>Save All Presets</translation></message>
    <message><source>场景文件错误</source><translation>Preset error</translation></message>
    <message><source>加载整机场景错误</source><translation>Load All Presets Error</translation></message>
    <message><source>保存场景成功</source><translation>Save as PC Preset Success</translation></message>
    <message><source>另存为电脑上场景保存错误</source><translation>Save as PC Preset error</translation></message>
    <message><source>保存整机场景成功</source><translation>Save All Presets Success</translation></message>
    <message><source>保存整机场景错误</source><translation>Save All Presets Error</translation></message>
    <message><source>未连接设备</source><translation>No device connected</translation></message>
</context>
<context>
    <name>QCustomProgressbar</name>
    <message><source>数据处理中</source><translation>Processing data</translation></message>
</context>
<context>
    <name>QMsgBox</name>
    <message><source>提示</source><translation>Tips</translation></message>
    <message><source>错误</source><translation>Error</translation></message>
    <message><source>固件更新失败</source><translation>Firmware update failed</translation></message>
    <message><source>固件更新成功</source><translation>Firmware update completed</translation></message>
    <message><source>USB连接已断开</source><translation>USB disconnected! </translation></message>
    <message><source>警告</source><translation>Warning</translation></message>
    <message><source>确定</source><translation>OK</translation></message>
    <message><source>取消</source><translation>Cancel</translation></message>
    <message><source>取消 </source><translation>Cancel</translation></message>
    <message><source>是</source><translation>Yes</translation></message>
    <message><source>否</source><translation>No</translation></message>
    <message><source>忽略</source><translation>Ignore</translation></message>
    <message><source>退出</source><translation>Quit</translation></message>
    <message><source>清空</source><translation>Clear</translation></message>
    <message><source>默认</source><translation>Default</translation></message>
</context>
<context>
    <name>RTADlg</name>
    <message><source> RTA</source><translation>RTA</translation></message>
    <message><source>绑定</source><translation>Binding</translation></message>
    <message><source>信号增益</source><translation>Signal gain</translation></message>
    <message><source>灵敏度</source><translation>Sensitivity</translation></message>
    <message><source>高</source><translation>high</translation></message>
    <message><source>中</source><translation>mid</translation></message>
    <message><source>低</source><translation>low</translation></message>
    <message><source>跟随</source><translation>Follow</translation></message>
    <message><source>固定</source><translation>Fixed</translation></message>
</context>
<context>
    <name>SaveDlg</name>
    <message><source>请输入场景名</source><translation>Please enter the preset name</translation></message>
    <message><source>确定</source><translation>Store</translation></message>
    <message><source>取消</source><translation>Cancel</translation></message>
    <message><source>序号</source><translation>No.</translation></message>
    <message><source>名称不能为空</source><translation>The name cannot be empty</translation></message>
    <message><source>字符长度错误</source><translation>Character Length Error</translation></message>
</context>
<context>
    <name>SetLinkDlg</name>
    <message><source>联调设置</source><translation>Link setting</translation></message>
    <message><source>输入联调设置</source><translation>Input link settings</translation></message>
    <message><source>输出联调设置</source><translation>Output link settings</translation></message>
    <message><source>通道EQ</source><translation>Channel EQ</translation></message>
    <message><source>分频器</source><translation>X-Over</translation></message>
    <message><source>通道静音</source><translation>Channel mute</translation></message>
    <message><source>通道相位</source><translation>Channel phase</translation></message>
    <message><source>通道音量</source><translation>Channel volume </translation></message>
    <message><source>通道延时</source><translation>Channel delay</translation></message>
    <message><source>请设置需要联调的功能</source><translation>Please set up the function that need to be tuned</translation></message>
    <message><source>取消</source><translation>Cancel</translation></message>
    <message><source>确定</source><translation>Yes</translation></message>
</context>
<context>
    <name>SetOutputModeDlg</name>
    <message><source>输出方式设置</source><translation>Output mode setting</translation></message>
    <message><source>一键清空</source><translation>Clear</translation></message>
    <message><source>下一步</source><translation>Next</translation></message>
    <message><source>进入调音</source><translation>Enter</translation></message>
    <message><source>自定义</source><translation>Custom</translation></message>
    <message><source>前声场立体声(2CH)</source><translation>Front sound field stereo(2CH)</translation></message>
    <message><source>四声道全频(4CH)</source><translation>Four-CH (4CH)</translation></message>
    <message><source>四声道全频+前中置(5CH)</source><translation>Four-CH + FC(5CH)</translation></message>
    <message><source>四声道全频+超低(5CH)</source><translation>Four-CH + SubW (5CH)</translation></message>
    <message><source>四声道全频+左右超低(6CH)</source><translation>Four-CH + L&amp;R-SubW(6CH)</translation></message>
    <message><source>前主动二分频+后全频(6CH)</source><translation>Front 2way + Rear (6CH)</translation></message>
    <message><source>前主动二分频+后全频
+超低(7CH)</source><translation>Front 2way + Rear +
SubW(7CH)</translation></message>
    <message><source>四声道全频+前中置
+左右超低(7CH)</source><translation>Four-CH + FC + 
L&amp;R-SubW(7CH)</translation></message>
    <message><source>前主动二分频+后全频
+左右超低(8CH)</source><translation>Front 2way + Rear + 
L&amp;R-SubW(8CH)</translation></message>
    <message><source>前主动二分频+后全频+前中置
+超低(8CH)</source><translation>Front 2way + Rear + FC
 + SubW(8CH)</translation></message>
    <message><source>前主动二分频+后全频+前中置
+左右超低(9CH)</source><translation>Front 2way + Rear + FC
 + L&amp;R-SubW(9CH)</translation></message>
    <message><source>前主动三分频+后全频+超低(9CH)</source><translation>Front 3way + Rear + 
SubW(9CH)</translation></message>
    <message><source>前主动三分频+后全频
+左右超低(10CH)</source><translation>Front 3way + Rear + 
L&amp;R-SubW(10CH)</translation></message>
    <message><source>前主动三分频+后全频+前中置
+超低(10CH)</source><translation>Front 3way + Rear + FC
+ SubW(10CH)</translation></message>
    <message><source>前主动三分频+后全频+前中置
+左右超低(11CH)</source><translation>Front 3way + Rear + FC
+ L&amp;R-SubW(11CH)</translation></message>
    <message><source>前主动三分频+后主动二分频
+前中置+超低(12CH)</source><translation>Front 3way + Rear 2way + FC
+ SubW(12CH)</translation></message>
    <message><source>前主动二分频+后主动二分频+
前中置+后中置+左右超低(12CH)</source><translation>Front 2way + Rear 2way + 
FC + RC + L&amp;R-SubW(12CH)</translation></message>
    <message><source>前主动三分频+后主动二分频
+前中置+左右超低(13CH)</source><translation>Front 3way + Rear 2way + FC
+ L&amp;R-SubW(13CH)</translation></message>
    <message><source>前主动三分频+后主动二分频+
前中置+后中置+左右超低(14CH)</source><translation>Front 3way + Rear 2way + FC
+ RC + L&amp;R-SubW(14CH)</translation></message>
</context>
<context>
    <name>SignalGenDlg</name>
    <message><source>信号发生器</source><translation>Signal generator</translation></message>
    <message><source>信号发生器选择</source><translation>Signal selection</translation></message>
    <message><source>关</source><translation>OFF</translation></message>
    <message><source>粉红噪音</source><translation>Pink noise</translation></message>
    <message><source>白噪音</source><translation>White noise</translation></message>
    <message><source>正弦波</source><translation>Sinusoid</translation></message>
    <message><source>正弦波(正半周)</source><translation>Sinusoid
(positive half-cycle)</translation></message>
    <message><source>音量</source><translation>Volume</translation></message>
    <message><source>正弦波频率</source><translation>Sine wave Freq.</translation></message>
    <message><source>输出通道静音</source><translation>Output channel mute</translation></message>
    <message><source>注：设备重启后，信号发生器恢复音乐信号输出。</source><translation>Note: After the equipment is restarted, the signal generator 
          restores the output of music signal.</translation></message>
</context>
<context>
    <name>SingleDelayForm</name>
    <message><source>延时群组</source><translation>Delay group</translation></message>
</context>
<context>
    <name>SwitchButton</name>
    <message><source>调用</source><translation>Call</translation></message>
    <message><source>保存</source><translation>Save</translation></message>
    <message><source>被动输入</source><translation>Passive input</translation></message>
    <message><source>主动输入</source><translation>Active input</translation></message>
</context>
<context>
    <name>USBTempForm</name>
    <message><source>温度</source><translation>Temperature</translation></message>
</context>
<context>
    <name>UpgradeDlg</name>
    <message><source>固件更新</source><translation>Firmware update</translation></message>
    <message><source>请选择固件文件</source><translation>Please select the firmware file</translation></message>
    <message><source>取消</source><translation>Cancel</translation></message>
    <message><source>确定</source><translation>OK</translation></message>
    <message><source>未选择固件文件</source><translation>No firmware file selected</translation></message>
    <message><source>没有固件文件打开</source><translation>No firmware file opened</translation></message>
    <message><source>未连接设备</source><translation>No device connected</translation></message>
    <message><source>固件文件错误</source><translation>Firmware file error</translation></message>
</context>
<context>
    <name>UpgradeProcessDlg</name>
    <message><source>固件升级中，请勿关闭！</source><translation>Do not close during firmware upgrade!</translation></message>
    <message><source>固件升级中，请勿关闭</source><translation>Do not close during firmware upgrade</translation></message>
    <message><source>固件升级中，当前进度：%1</source><translation>Firmware is being updated : %1</translation></message>
</context>
<context>
    <name>Zelvan</name>
    <message><source>空</source><translation>Null</translation></message>
    <message><source>前左高频</source><translation>F/L-Tweeter</translation></message>
    <message><source>前左中频</source><translation>F/L-Midrange</translation></message>
    <message><source>前左低频</source><translation>F/L-Subwoofer</translation></message>
    <message><source>前左中高</source><translation>F/L-M &amp;&amp; T</translation></message>
    <message><source>前左中低</source><translation>F/L-Woofer</translation></message>
    <message><source>前左全频</source><translation>F/L-Full-range</translation></message>
    <message><source>前右高频</source><translation>F/R-Tweeter</translation></message>
    <message><source>前右中频</source><translation>F/R-Midrange</translation></message>
    <message><source>前右低频</source><translation>F/R-Subwoofer</translation></message>
    <message><source>前右中高</source><translation>F/R-M &amp;&amp; T</translation></message>
    <message><source>前右中低</source><translation>F/R-Woofer</translation></message>
    <message><source>前右全频</source><translation>F/R-Full-range</translation></message>
    <message><source>后左高频</source><translation>R/L-Tweeter</translation></message>
    <message><source>后左低频</source><translation>R/L-Subwoofer</translation></message>
    <message><source>后左全频</source><translation>R/L-Full-range</translation></message>
    <message><source>后右高频</source><translation>R/R-Tweeter</translation></message>
    <message><source>后右低频</source><translation>R/R-Subwoofer</translation></message>
    <message><source>后右全频</source><translation>R/R-Full-range</translation></message>
    <message><source>前中置高频</source><translation>F/C-Tweeter</translation></message>
    <message><source>前中置中频</source><translation>F/C-Midrange</translation></message>
    <message><source>后中置高频</source><translation>R/C-Tweeter</translation></message>
    <message><source>左超低频</source><translation>L-Subwoofer</translation></message>
    <message><source>右超低频</source><translation>R-Subwoofer</translation></message>
    <message><source>超低频</source><translation>C-Subwoofer</translation></message>
    <message><source>后左中频</source><translation>R/L-Midrange</translation></message>
    <message><source>后右中频</source><translation>R/R-Midrange</translation></message>
    <message><source>左环绕</source><translation>L-Surround</translation></message>
    <message><source>右环绕</source><translation>R-Surround</translation></message>
    <message><source>后中置中频</source><translation>R/C-Midrange</translation></message>
    <message><source>后左中低</source><translation>R/L-Woofer</translation></message>
    <message><source>后右中低</source><translation>R/R-Woofer</translation></message>
    <message><source>光纤</source><translation>Optical</translation></message>
    <message><source>同轴</source><translation>Coaxial</translation></message>
    <message><source>蓝牙</source><translation>Bluetooth</translation></message>
    <message><source>高电平</source><translation>Hi.Level</translation></message>
    <message><source>低电平左</source><translation>AUX-L</translation></message>
    <message><source>低电平右</source><translation>AUX-R</translation></message>
    <message><source>文件</source><translation>File</translation></message>
    <message><source>选项</source><translation>Option</translation></message>
    <message><source>加密</source><translation>Encryption</translation></message>
    <message><source>解密</source><translation>Decryption</translation></message>
    <message><source>主页</source><translation>Home</translation></message>
    <message><source>输入EQ</source><translation>Input EQ</translation></message>
    <message><source>输出EQ</source><translation>Output EQ</translation></message>
    <message><source>延时</source><translation>Delay</translation></message>
    <message><source>合频</source><translation>Mixer</translation></message>
    <message><source>数据已加密</source><translation>Data is encrypted</translation></message>
    <message><source>最大化</source><translation>Maximize</translation></message>
    <message><source>还原</source><translation>Restore</translation></message>
    <message><source>未连接设备</source><translation>No device connected</translation></message>
    <message><source>USB连接已断开</source><translation>USB disconnected! </translation></message>
    <message><source>固件更新失败</source><translation>Firmware update failed</translation></message>
    <message><source>固件更新完成</source><translation>Firmware update completed</translation></message>
    <message><source>自定义</source><translation>Custom</translation></message>
    <message><source>当前音效：</source><translation>Current preset: </translation></message>
    <message><source>复制(Ctrl+C)</source><translation>Copy(Ctrl+C)</translation></message>
    <message><source>粘贴(Ctrl+V)</source><translation>Paste(Ctrl+V)</translation></message>
    <message><source>联调设置</source><translation>Link setting</translation></message>
</context>
</TS>
