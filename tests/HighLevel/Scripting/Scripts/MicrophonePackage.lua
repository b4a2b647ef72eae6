function Tester.onEnterFrame ( )
	local t = this.tLevels ( )
	local step = this.nStep ( )
	this.nStep ( step + 1 )
	if ( step == 0 ) then
		test.run ( {
			test.row ( microphone.setRate, { 16000 } ),
			test.row ( microphone.getActivityLevel, { }, 0 ),
			test.row ( microphone.getSpectrumWidth, { }, 256 ),
			test.row ( microphone.getSpectrumLevels, { t }, false ),
			test.row ( microphone.enableSpectrumAnalyzer, { true }, true ),
			test.row ( microphone.setSpectrumWidth, { 3 } ), test.row ( microphone.getSpectrumWidth, { }, 2 ),
			test.row ( microphone.setSpectrumWidth, { 5 } ), test.row ( microphone.getSpectrumWidth, { }, 4 ),
			test.row ( microphone.setSpectrumWidth, { 6 } ), test.row ( microphone.getSpectrumWidth, { }, 4 ),
			test.row ( microphone.setSpectrumWidth, { 7 } ), test.row ( microphone.getSpectrumWidth, { }, 8 ),
			test.row ( microphone.setSpectrumWidth, { 0 } ), test.row ( microphone.getSpectrumWidth, { }, 2 ),
			test.row ( microphone.setSpectrumWidth, { 300 } ), test.row ( microphone.getSpectrumWidth, { }, 256 ),
			test.row ( microphone.setSpectrumWidth, { 2 } ),
			test.row ( microphone.setSpectrumWidth, { -1 } ), test.row ( microphone.getSpectrumWidth, { }, 256 ),
			test.row ( microphone.setSpectrumWidth, { 8 } ),
			test.row ( microphone.getSpectrumLevels, { t }, true ),
			test.row ( microphone.getSpectrumLevels, { t }, true ),
			test.row ( microphone.getSpectrumLevels, { test.handle ( 999 ) }, false ),
			test.row ( microphone.getDiffusionListUserCount, { }, 0 ),
			test.row ( microphone.addUserToDiffusionList, { 7 }, true ),
			test.row ( microphone.isUserInDiffusionList, { 7 }, true ),
			test.row ( microphone.isUserInDiffusionList, { 8 }, false ),
			test.row ( microphone.getDiffusionListUserCount, { }, 1 ),
			test.row ( microphone.getDiffusionListUserIDAt, { 0 }, 7 ),
			test.row ( microphone.getDiffusionListUserIDAt, { 1 }, nil ),
			test.row ( microphone.getDiffusionListUserIDAt, { -1 }, nil ),
			-- A diffusion blocks a music recording until stopRecording ends it.
			test.row ( microphone.startDiffusion, { }, true ),
			test.row ( microphone.startRecordingAsMusic, { "Voice" }, false ),
			test.row ( microphone.stopRecording, { } ),
			test.row ( microphone.startRecordingAsMusic, { "Voice" }, true ),
			test.row ( microphone.startDiffusion, { }, false ),
			test.row ( microphone.setRecordingQuality, { 2 } ),
		} )
		test.eq ( table.getSize ( t ), 16, "two calls append the width twice" )
		test.eq ( table.getAt ( t, 15 ), 0 )
	elseif ( step == 1 ) then
		test.run ( {
			test.row ( microphone.addUserToDiffusionList, { 7 }, true ),
			test.row ( microphone.removeUserFromDiffusionList, { 8 } ),
			-- Closing the microphone stores the music recording first.
			test.row ( microphone.enable, { false }, true ),
			test.row ( microphone.stopDiffusion, { } ),
			test.row ( microphone.setRate, { 50000 } ),
		} )
	elseif ( step == 2 ) then
		test.run ( {
			test.row ( microphone.setRate, { 0 } ),
			test.row ( microphone.emptyDiffusionList, { } ),
			test.row ( microphone.getDiffusionListUserCount, { }, 0 ),
			test.row ( microphone.isUserInDiffusionList, { 7 }, false ),
			test.row ( microphone.enableSpectrumAnalyzer, { false }, true ),
			test.row ( microphone.getSpectrumLevels, { t }, false ),
		} )
		test.done ( )
	end
end
