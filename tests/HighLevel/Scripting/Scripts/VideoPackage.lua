function Tester.onInit ( )
	-- Two cameras, "Integrated Camera" and "USB2.0 HD UVC WebCam"; a pixel map "Canvas"; probe.state
	-- answers the device's desired width, height, rate and device, then the camera last opened.
	local rows = {
		test.row ( video.getCaptureDeviceCount, { }, 2 ),
		test.row ( video.getCaptureDeviceNameAt, { 1 }, "USB2.0 HD UVC WebCam" ),
		test.row ( video.getCaptureDeviceNameAt, { 256 }, "Integrated Camera" ),
		test.row ( video.getCaptureDeviceNameAt, { 2 }, "" ),
		test.row ( video.getCaptureDeviceNameAt, { -1 }, "" ),
		test.row ( video.getCaptureWidth, { }, 0 ),
		test.row ( video.getCaptureHeight, { }, 0 ),
		test.row ( video.getCaptureHorizontalFlip, { }, true ),
		-- Sizes are limited to 0..1024 and truncated; rates to 1..60.
		test.row ( video.setCaptureWidth, { 2000 } ),
		test.row ( video.setCaptureHeight, { -5 } ),
		test.row ( video.setCaptureRate, { 0.5 } ),
		test.row ( probe.state, { }, 1024, 0, 1, 0, 0 ),
		test.row ( video.setCaptureWidth, { -5 } ),
		test.row ( video.setCaptureHeight, { 320.7 } ),
		test.row ( video.setCaptureRate, { 100 } ),
		test.row ( probe.state, { }, 0, 320, 60, 0, 0 ),
		test.row ( video.setCaptureRate, { -3 } ),
		test.row ( video.setCaptureWidth, { 320.7 } ),
		test.row ( video.setCaptureHeight, { 240 } ),
		test.row ( probe.state, { }, 320, 240, 1, 0, 0 ),
		test.row ( video.setCaptureRate, { 15 } ),
		test.row ( video.setCaptureHorizontalFlip, { false } ),
		test.row ( video.getCaptureHorizontalFlip, { }, false ),
		-- A capture into the pixel map.
		test.row ( video.startCaptureToPixelMap, { "Canvas" }, true ),
		test.row ( video.getCaptureWidth, { }, 320 ),
		test.row ( video.getCaptureHeight, { }, 240 ),
		test.row ( video.startCaptureToPixelMap, { "Nothing" }, false ),
		test.row ( video.getCaptureWidth, { }, 320 ),
		test.row ( video.setActiveCaptureDevice, { 1 } ),
		test.row ( probe.state, { }, 320, 240, 15, 0, 0 ),
		test.row ( video.stopCapture, { } ),
		test.row ( video.getCaptureWidth, { }, 0 ),
		test.row ( video.setActiveCaptureDevice, { 257 } ),
		test.row ( video.startCaptureToPixelMap, { "Canvas" }, true ),
		test.row ( probe.state, { }, 320, 240, 15, 1, 1 ),
		test.row ( video.stopCapture, { } ),
		test.row ( video.stopCapture, { } ),
	}
	test.run ( rows )
	test.done ( )
end
