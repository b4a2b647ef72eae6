function Tester.onInit ( )
	local rows = {
		test.row ( application.setOption, { application.kOptionDynamicShadowsBufferSize, 300 } ),
		test.row ( application.getOption, { application.kOptionDynamicShadowsBufferSize }, 300 ),
		test.row ( application.setOption, { application.kOptionNetworkStreams, -1 } ),
		test.row ( application.getOption, { application.kOptionNetworkStreams }, -1 ),
		test.row ( application.setOption, { application.kOptionTerrainsQuality, -1 } ),
		test.row ( application.getOption, { application.kOptionTerrainsQuality }, 4294967296 ),
		test.row ( application.setOption, { application.kOptionTexturesMipmapBias, -0.25 } ),
		test.row ( application.getOption, { application.kOptionTexturesMipmapBias }, -0.25 ),
		test.row ( application.setOption, { "13", "2.9" } ),
		test.row ( application.getOption, { application.kOptionAutomaticVirtualKeyboard }, 2 ),
		test.row ( application.getOption, { application.kOptionRenderingEnabled }, 1 ),
	}
	test.run ( rows )
	test.done ( )
end
